/*
 * Validates and formats the alarm limits of the pen settings dialog. The sign checks on the raw
 * texts come first, then both texts are parsed with the given decimal separator, and last the two
 * limits are compared.
 */
#include "main/monitor/pen_settings.h"

#include "platform/number_text.h"
#include "platform/quoted_text.h"

#include <charconv>
#include <stdexcept>

namespace {

// A leading minus is allowed: "-5" passes, while "5-" and "--5" do not.
bool MinusPastFirstPlace(const std::string& text) { return text.find('-', 1) != std::string::npos; }

float LimitNumber(const std::string& text, char decimalSeparator) {
    if (const auto number = NumberText::ParseFloat(text, decimalSeparator))
        return static_cast<float>(*number);
    throw std::invalid_argument(QuotedText::NotFloat(text));
}

}  // namespace

PenLimitCheck CheckPenLimits(bool lowOn, const std::string& lowText, bool highOn, const std::string& highText,
                             char decimalSeparator) {
    using Result = PenLimitCheck::Result;
    if (lowOn && MinusPastFirstPlace(lowText))
        return {Result::LowSign};
    if (highOn && MinusPastFirstPlace(highText))
        return {Result::HighSign};
    // Parsing runs after the sign checks, so a misplaced minus is reported as such rather than as
    // a parse failure.
    const float low = LimitNumber(lowText, decimalSeparator);
    const float high = LimitNumber(highText, decimalSeparator);
    if (lowOn && highOn && low > high)
        return {Result::LowAboveHigh, low, high};
    return {Result::Ok, low, high};
}

void LimitKeyFilter(std::uint16_t& key, const std::string& editText, char decimalSeparator) {
    constexpr std::uint16_t kBackspace = 8;
    // The separator is widened through unsigned char so that a cp1252 character above 127 still
    // matches the key code.
    if (key == kBackspace || key == static_cast<unsigned char>(decimalSeparator) || (key >= '0' && key <= '9'))
        return;
    // Only the presence of a minus is checked here, not its place; CheckPenLimits catches a minus
    // that lands past the first character.
    if (key == '-' && editText.find('-') == std::string::npos)
        return;
    key = 0;
}

std::string LimitText(float limit, char decimalSeparator) {
    char text[400];
    // The value is written in fixed form with 2 decimals: -3.5 with ',' gives "-3,50".
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(limit), std::chars_format::fixed, 2).ptr;
    std::string result(text, end);
    for (char& c : result)
        if (c == '.')
            c = decimalSeparator;
    return result;
}
