#pragma once

#include <cstdint>
#include <string>

namespace vironde {

// The logger's fixed-point numbers: a signed 16-bit value v with d decimals (0..3) means v / 10^d.

// Decimals of a channel's numbers: 1 for the Pt100 types, 0 for the other temperature types, the
// channel's decimal position for the linear types.
int FixedDecimals(int inputType, int decimalPosition);

// v with d decimals; the minus sign is kept for values between -1 and 0 ("-0.5").
std::string FormatFixed(int16_t v, int d);

// 1-based position of the first ',' in text, else of the first '.', else 0.
size_t DecimalSeparatorPos(const std::string& text);

// A text with ',' or '.' as separator as the integer v of d decimals: surplus decimals are cut,
// missing ones filled with zeros. Throws FieldConversionError when what remains is no number.
int32_t ParseFixed(const std::string& text, int d);

// A scale or set-point field as it is left: "" and "-" become "0"; the Pt100 types are shown with
// one decimal, the linear types with the channel's decimals, the other types stay as typed.
std::string NormalizeLimitText(const std::string& text, int inputType, int decimalPosition);

std::string IntToText(int64_t value);
// A decimal integer as the platform reads one; throws FieldConversionError otherwise.
int32_t TextToInt(const std::string& text);

// Degrees between the scales, on the stored 16-bit values (tenths for the Pt100 types), the
// quotient truncated toward zero.
int16_t CelsiusToFahrenheit(int16_t v, bool tenths);
int16_t FahrenheitToCelsius(int16_t v, bool tenths);
// A limit field's text converted to the other scale: one decimal for the Pt100 types, whole
// degrees for the others. Throws FieldConversionError when the text is no number.
std::string ConvertLimitText(const std::string& text, int inputType, bool toFahrenheit);

// A whole number as a field holds it ("" counts 0); throws FieldConversionError otherwise.
int64_t ParseCountField(const std::string& text);

}  // namespace vironde
