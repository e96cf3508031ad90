#include "main/history/temptextfile.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace temptext {

char SystemDecimalSeparator() { return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.'; }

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
    const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                         std::chars_format::fixed, 3);
    if (ec != std::errc())
        return std::nullopt;
    std::string result(text, end);
    if (separator != '.')
        for (char& c : result)
            if (c == '.')
                c = separator;
    return result;
}

std::optional<float> ReadValueText(const std::string& piece) {
    std::string text = piece;
    const size_t comma = text.find(',');
    if (comma != std::string::npos)
        text[comma] = '.';
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    const auto single = static_cast<float>(value);
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(single))
        return std::nullopt;
    return single;
}

}  // namespace temptext
