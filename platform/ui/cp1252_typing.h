#pragma once

class QLineEdit;

// The typing of a field whose text is kept in cp1252 (a file, a device register, a setting): a
// character that cp1252 cannot hold ("Ω", "Ж") is refused as it is typed, pasted or dropped, and a
// tip at the field says why, so the field never shows what would be kept as '?'. The rest of a
// paste is refused with it, as a paste too long for the field is. A text the program sets passes
// whole, and the field's other typing rules (its length) still hold, set up before or after.
void KeepTypingToCp1252(QLineEdit* edit);
