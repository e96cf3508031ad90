#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as text, the way the programs' INI files and settings always held them. Independent of
// the process locale: the decimal separator is passed in.
namespace NumberText {

// A whole 32-bit number: optional blanks, an optional sign, then decimal digits or hexadecimal digits
// after "$" or "0x" (up to 8, taken as the 32 bits of the number); nothing may follow.
std::optional<int> ParseDelphiInteger(std::string_view text);

// A decimal 32-bit number, optional sign, nothing else.
std::optional<int> ParseDecimalInteger(std::string_view text);

// A decimal number with the given separator, optional sign and exponent ("1,5", "-2.5E3");
// surrounding blanks allowed, nothing else.
std::optional<double> ParseFloat(std::string_view text, char decimalSeparator);

// Up to 15 significant digits, trailing zeros dropped; scientific ("1E-6", "1,5E15") below 1E-5
// and from 1E15 on, as the platform's general float-to-text conversion writes a number.
std::string FormatGeneralFloat(double value, char decimalSeparator);

// The desktop's decimal separator (QLocale::system()), where a text follows the user's settings;
// '.' when the system's is not a single ASCII character.
char SystemDecimalSeparator();

// All the digits needed to read the same double back, C locale ("0.1", "1e-07").
std::string FormatRoundTripFloat(double value);

}  // namespace NumberText
