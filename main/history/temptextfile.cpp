/*
 * Writes the header line and value texts of the temporary file and reads values back. Values are
 * written with three decimals and the desktop's separator, and read back with either '.' or ','.
 */
#include "main/history/temptextfile.h"

#include "main/history/fixed_number.h"
#include "main/history/text_export.h"

#include <charconv>
#include <cmath>

namespace temptext {

std::string HeaderLine(const std::vector<std::string>& names) {
    std::string line = std::string(";") + kTimestamp + ";";
    for (const std::string& name : names)
        line += name + ";";
    return line + "\n";
}

std::optional<std::string> ValueText(float value, char separator) {
    if (!std::isfinite(value))
        return std::nullopt;
    char text[64];
    std::string result(text, FormatFixed(text, value, 3));
    ReplaceFirstChar(result, '.', separator);
    return result;
}

std::optional<float> ReadValueText(const std::string& piece) {
    std::string text = piece;
    // from_chars reads only '.', whatever the locale, so a comma written on a comma-separator
    // desktop is turned back first.
    ReplaceFirstChar(text, ',', '.');
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // A number finite as a double but beyond the float range, such as 1e39, becomes infinite here
    // and is rejected.
    const auto single = static_cast<float>(value);
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(single))
        return std::nullopt;
    return single;
}

}  // namespace temptext
