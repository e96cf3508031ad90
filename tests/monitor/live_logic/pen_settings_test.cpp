/*
 * Checks the pen limit helpers. CheckPenLimits converts the low and high alarm texts with a given
 * decimal separator and returns an outcome with the parsed values. LimitKeyFilter clears a typed
 * key code that may not enter a limit field. LimitText formats a limit with two decimals.
 */
#include "main/monitor/pen_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Result = PenLimitCheck::Result;

// Every case uses ',' as separator; the low-above-high check applies only with both alarms on, so
// 20 over 10 passes when the high alarm is off.
TEST(PenSettings, LimitChecks) {
    struct Case {
        bool lowOn;
        const char* low;
        bool highOn;
        const char* high;
        Result result;
    } cases[] = {
        {true, "10", true, "10", Result::Ok},               // equal limits are accepted
        {true, "20", true, "10", Result::LowAboveHigh},
        {true, "20", false, "10", Result::Ok},              // only the low alarm on
        {true, "5-", true, "10", Result::LowSign},
        {false, "0", true, "5-", Result::HighSign},
        {true, "-5", true, "-1", Result::Ok},
        {true, "1,5", true, "2,25", Result::Ok},
    };
    // The low and high texts go into the failure message, so a failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(CheckPenLimits(c.lowOn, c.low, c.highOn, c.high, ',').Outcome, c.result) << c.low << " " << c.high;
    // With ',' as separator "1,5" parses to 1.5 and "2,25" to 2.25, both exact in float.
    const PenLimitCheck ok = CheckPenLimits(true, "1,5", true, "2,25", ',');
    EXPECT_EQ(ok.Low, 1.5f);
    EXPECT_EQ(ok.High, 2.25f);
}

// Both texts are converted whatever their alarm flags, and a point under a ',' separator also
// throws.
TEST(PenSettings, AnUnconvertibleLimitIsAnErrorEvenWithItsAlarmOff) {
    EXPECT_THROW(CheckPenLimits(false, "5-", true, "10", ','), std::invalid_argument);
    EXPECT_THROW(CheckPenLimits(true, "1.5", true, "10", ','), std::invalid_argument);
}

TEST(PenSettings, KeyFilterPassesTheSystemsSeparator) {
    // The char goes through unsigned char so codes above 127 do not sign-extend; the filter
    // rejects a key by setting code to 0.
    auto filtered = [](char key, const char* text, char separator) {
        std::uint16_t code = static_cast<unsigned char>(key);
        LimitKeyFilter(code, text, separator);
        return code != 0;
    };
    EXPECT_TRUE(filtered('.', "10", '.'));  // a point locale can type a decimal limit
    EXPECT_FALSE(filtered(',', "10", '.'));
    EXPECT_TRUE(filtered(',', "10", ','));
    EXPECT_FALSE(filtered('.', "10", ','));
    EXPECT_TRUE(filtered('7', "", '.'));
    EXPECT_TRUE(filtered('\b', "1", '.'));
    // A minus passes into "10" but not into "-10", which already holds one.
    EXPECT_TRUE(filtered('-', "10", '.'));
    EXPECT_FALSE(filtered('-', "-10", '.'));
    EXPECT_FALSE(filtered('a', "", '.'));
    // 'e' is rejected, so exponent notation cannot be typed.
    EXPECT_FALSE(filtered('e', "1", '.'));
}

TEST(PenSettings, LimitTextsHaveTwoDecimals) {
    // 10.3f rounds to two decimals and uses the given separator: "10,30".
    EXPECT_EQ(LimitText(10.3f, ','), "10,30");
    EXPECT_EQ(LimitText(-2.0f, '.'), "-2.00");
    EXPECT_EQ(LimitText(0.0f, '.'), "0.00");
}

}  // namespace
