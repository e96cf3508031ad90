#pragma once

#include <QString>

#include <string>
#include <string_view>

// Windows code page 1252, the code page of every text the programs keep in files, device registers,
// INI values and settings. Texts live in std::string as cp1252 bytes and are converted only where
// they meet a widget or the file system.
//
// The five bytes that cp1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same number (U+0081 ...), so every byte sequence survives a round trip. A
// character that cp1252 cannot hold becomes '?'.
namespace Cp1252 {

// The Unicode character of one cp1252 byte.
char16_t ToUnicode(unsigned char byte);

// The cp1252 byte of a Unicode character, or '?' when cp1252 has none.
char FromUnicode(char32_t codePoint);

QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);
// Whether the character has a cp1252 byte ('?' has one of its own).
bool Holds(char32_t codePoint);
// Whether every character of the text has a cp1252 byte, so that FromQString gives it back whole.
bool Holds(const QString& text);
// The characters of the text that cp1252 cannot hold, each once, in the order they first appear.
QString Unheld(const QString& text);

std::string ToUtf8(std::string_view cp1252);
std::string FromUtf8(std::string_view utf8);

// Equality without regard to letter case, as the Windows profile and registry functions compare
// section, key and value names (accented letters included).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace Cp1252
