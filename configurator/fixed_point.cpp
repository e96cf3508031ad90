/*
 * Converts limit and count fields between text and the logger's fixed-point integers. Parsing pads
 * or cuts the decimals to the channel's count, formatting puts the separator back, and temperature
 * limits can be moved between Celsius and Fahrenheit on the stored values. Any text that is no
 * number ends in FieldConversionError.
 */
#include "configurator/fixed_point.h"

#include "configurator/input_types.h"
#include "main/device/advanced_settings.h"
#include "platform/number_text.h"
#include "platform/quoted_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace vironde {

namespace {

[[noreturn]] void NotAnInteger(const std::string& text)
{
    throw FieldConversionError(QuotedText::NotInteger(text));
}

}  // namespace

int FixedDecimals(int inputType, int decimalPosition)
{
    // Pt100 is tested first, so it gets one decimal whatever its decimal position.
    if (IsPt100Type(inputType))
        return 1;
    return IsLinearType(inputType) ? decimalPosition : 0;
}

std::string FormatFixed(int16_t v, int d)
{
    static constexpr int Scale[] = {1, 10, 100, 1000};
    char text[24];
    if (d <= 0 || d > 3) {
        std::snprintf(text, sizeof text, "%d", int{v});
        return text;
    }
    const int m = Scale[d];
    // Quotient and remainder are split so the digits after the point come from |v % m|: v = -15
    // with d = 1 gives "-1.5". For v = -5 the quotient is 0, so the minus is added explicitly,
    // giving "-0.5".
    const int q = v / m;
    const int r = std::abs(v % m);
    std::snprintf(text, sizeof text, "%s%d.%0*d", (v < 0 && v > -m) ? "-" : "", q, d, r);
    return text;
}

size_t DecimalSeparatorPos(const std::string& text)
{
    size_t p = text.find(',');
    if (p == std::string::npos)
        p = text.find('.');
    return p == std::string::npos ? 0 : p + 1;
}

int32_t ParseFixed(const std::string& text, int d)
{
    // Examples with d = 2: "7" becomes "700"; "1.234" is cut to "1.23" and read as 123; "12,3"
    // loses the comma and gains one zero, giving 1230.
    const auto p = static_cast<long long>(DecimalSeparatorPos(text));
    const auto length = static_cast<long long>(text.size());
    std::string digits = text;
    if (p == 0) {
        digits.append(static_cast<size_t>(d), '0');
    } else if (length - d == p) {
        digits.erase(static_cast<size_t>(p - 1), 1);
    } else if (p < length - d) {
        digits.resize(static_cast<size_t>(p + d));
        digits.erase(static_cast<size_t>(p - 1), 1);
    } else {
        digits.erase(static_cast<size_t>(p - 1), 1);
        digits.append(static_cast<size_t>(p + d - length), '0');
    }
    return TextToInt(digits);
}

std::string NormalizeLimitText(const std::string& text, int inputType, int decimalPosition)
{
    const std::string t = (text.empty() || text == "-") ? std::string("0") : text;
    if (!IsPt100Type(inputType) && !IsLinearType(inputType))
        return t;
    const int d = FixedDecimals(inputType, decimalPosition);
    return FormatFixed(static_cast<int16_t>(ParseFixed(t, d)), d);
}

std::string IntToText(int64_t value) { return std::to_string(value); }

int32_t TextToInt(const std::string& text)
{
    const auto value = NumberText::ParseDelphiInteger(text);
    if (!value)
        NotAnInteger(text);
    return *value;
}

int16_t CelsiusToFahrenheit(int16_t v, bool tenths)
{
    // With tenths, 250 (25.0 °C) gives 450 + 320 = 770 (77.0 °F). FahrenheitToCelsius takes 770
    // back to (3850 - 1600) / 9 = 250.
    return static_cast<int16_t>(9 * int32_t{v} / 5 + (tenths ? 320 : 32));
}

int16_t FahrenheitToCelsius(int16_t v, bool tenths)
{
    return static_cast<int16_t>((5 * int32_t{v} - (tenths ? 1600 : 160)) / 9);
}

std::string ConvertLimitText(const std::string& text, int inputType, bool toFahrenheit)
{
    const bool tenths = IsPt100Type(inputType);
    const auto v = static_cast<int16_t>(tenths ? ParseFixed(text, 1) : TextToInt(text));
    const int16_t converted = toFahrenheit ? CelsiusToFahrenheit(v, tenths) : FahrenheitToCelsius(v, tenths);
    return tenths ? FormatFixed(converted, 1) : IntToText(converted);
}

int64_t ParseCountField(const std::string& text)
{
    if (text.empty())
        return 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no '+', so a leading one is skipped here. A lone "+" leaves nothing to read
    // and is refused, while "" counts 0.
    if (*first == '+')
        ++first;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        NotAnInteger(text);
    return value;
}

}  // namespace vironde
