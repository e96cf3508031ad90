#pragma once

class QLineEdit;
class QPlainTextEdit;

// The maximum length of an edit as the VCL's TEdit.MaxLength has it: the user cannot type, paste or
// drop a text longer than maxLength, and an edit that is refused changes nothing (nothing is cut);
// a text the program sets is shown whole. QLineEdit::setMaxLength would cut the program's texts,
// and a number cut to its first digits is another number.
void LimitTyping(QLineEdit* edit, int maxLength);

// The maximum length of a memo, counted in characters as the user sees them: a character outside
// the Basic Multilingual Plane ("𠮷", "😀", two UTF-16 units in the edit) counts one, a line end one.
// What the user types, pastes or drops beyond the limit is taken back out of what the edit brought
// in, at its place, the rest of it and of the text staying; a character is never split. A text the
// program sets is shown whole (the user may shorten it, not lengthen it).
void LimitTyping(QPlainTextEdit* edit, int maxCharacters);
