/*
 * Converts numbers to and from the text of the settings files without the process locale. The
 * parsers trim or reject text, then hand the digits to std::from_chars, which reports both range
 * errors and leftover characters. The general formatter rebuilds the 15-digit scientific text of
 * std::to_chars into fixed or E notation, and the decimal separator is always passed in.
 */
#include "platform/number_text.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// ASCII-only case folding: OR-ing with 0x20 makes 'X' equal 'x'; it is used only for the "0x"
// prefix.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((text[i] | 0x20) != (prefix[i] | 0x20))
            return false;
    return true;
}

std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Leftover characters fail, so "12a" is not 12; a value beyond 64 bits fails with a range
    // error.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

}  // namespace

namespace NumberText {

std::optional<int> ParseDelphiInteger(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && (text.front() == '$' || StartsWithNoCase(text, "0x"))) {
        text.remove_prefix(text.front() == '$' ? 1 : 2);
        const auto value = ParseDigits(text, 16);
        // Hex is taken as a bit pattern: "$FFFFFFFF" is -1, and "-$1" negates in unsigned 32 bits
        // to the same -1.
        if (!value || *value > 0xFFFFFFFFu)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(*value)
                                                              : static_cast<std::uint32_t>(*value));
        return static_cast<int>(bits);
    }
    const auto value = ParseDigits(text, 10);
    // The negative limit is one larger, so "-2147483648" parses while "2147483648" does not.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (!value || *value > limit)
        return std::nullopt;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(*value) : static_cast<std::int64_t>(*value));
}

std::optional<int> ParseDecimalInteger(std::string_view text) {
    int value = 0;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars takes a '-' but no '+', hence the '+' is dropped first.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text, char decimalSeparator) {
    text = TrimBlanks(text);
    std::string normal;
    // Anything but digits, signs, exponent letters and the separator refuses the text: with ',' as
    // separator, "1,5" becomes "1.5" while "1.5" is refused.
    for (char c : text) {
        if (c == decimalSeparator)
            normal += '.';
        else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E')
            normal += c;
        else
            return std::nullopt;
    }
    if (!normal.empty() && normal.front() == '+')
        normal.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (normal.empty() || error != std::errc() || end != normal.data() + normal.size())
        return std::nullopt;
    return value;
}

std::string FormatGeneralFloat(double value, char decimalSeparator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buffer[40];
    // [-]d.dddddddddddddde[+-]xx, always with '.' (printf would follow the process locale)
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    std::string result;
    if (text.front() == '-') {
        result = "-";
        text.remove_prefix(1);
    }
    const auto ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.')
            digits += c;
    // For 1234.5 the text is "1.23450000000000e+03": the digits, once trailing zeros go, are
    // "12345" and the exponent is 3.
    int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";
    // Exponents -5 to 14 stay fixed: 1e15 gives "1E15" and 1e-6 gives "1E-6".
    if (exponent < -5 || exponent >= 15) {
        result += digits.front();
        if (digits.size() > 1)
            result += decimalSeparator + digits.substr(1);
        return result + "E" + std::to_string(exponent);
    }
    if (exponent < 0)
        return result + "0" + decimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // 1234.5 keeps four integer digits, "1234" then the separator and "5"; 100 (digits "1",
    // exponent 2) is padded to "100".
    if (digits.size() <= integerDigits)
        return result + digits + std::string(integerDigits - digits.size(), '0');
    return result + digits.substr(0, integerDigits) + decimalSeparator + digits.substr(integerDigits);
}

std::string FormatRoundTripFloat(double value) {
    char buffer[64];
    // Without a format, to_chars writes the shortest text that reads back as the same double.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // A separator that is longer than one character or outside ASCII cannot be a single char, so
    // '.' is used.
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? static_cast<char>(point.at(0).unicode()) : '.';
}

}  // namespace NumberText
