#pragma once

class QLineEdit;

// The maximum length of an edit as the VCL's TEdit.MaxLength has it: the user cannot type, paste or
// drop a text longer than maxLength, and an edit that is refused changes nothing (nothing is cut);
// a text the program sets is shown whole. QLineEdit::setMaxLength would cut the program's texts,
// and a number cut to its first digits is another number.
void LimitTyping(QLineEdit* edit, int maxLength);
