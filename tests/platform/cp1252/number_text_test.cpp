/*
 * Tests NumberText parsing and formatting. Integers may have leading blanks, a sign and a '$' or
 * "0x" hexadecimal prefix, and must fit in 32 bits. Floats are parsed with a separator the caller
 * gives. The general format writes 15 significant digits and switches to exponent form at small or
 * large magnitudes. One test switches the process C locale to show that the output does not follow
 * it.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include <optional>

TEST(NumberText, DelphiIntegers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // "$FFFFFFFF" gives -1 because hexadecimal is taken as a 32-bit pattern, while the decimal
    // "2147483648" is one past INT_MAX and fails.
    const Case cases[] = {
        {"42", 42},          {" -7", -7},       {"+3", 3},           {"$FF", 255},
        {"0x10", 16},        {"$FFFFFFFF", -1}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},       {"2147483648", std::nullopt},
        {"", std::nullopt},  {"12a", std::nullopt}, {"True", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::ParseDelphiInteger(c.text), c.value) << c.text;
}

TEST(NumberText, FloatsWithAGivenSeparator) {
    EXPECT_EQ(NumberText::ParseFloat("1,5", ','), 1.5);
    EXPECT_EQ(NumberText::ParseFloat("1.5", ','), std::nullopt);
    EXPECT_EQ(NumberText::ParseFloat(" -2.5E3 ", '.'), -2500.0);
    EXPECT_EQ(NumberText::ParseFloat("inf", '.'), std::nullopt);
    EXPECT_EQ(NumberText::ParseFloat("", '.'), std::nullopt);
}

TEST(NumberText, GeneralFormatAsThePlatformWritesIt) {
    // 0.1f widened to double is 0.1000000014901161..., which cut to 15 significant digits is the
    // text shown.
    EXPECT_EQ(NumberText::FormatGeneralFloat(static_cast<double>(0.1f), '.'), "0.100000001490116");
    EXPECT_EQ(NumberText::FormatGeneralFloat(12.5, ','), "12,5");
    EXPECT_EQ(NumberText::FormatGeneralFloat(-3.0, '.'), "-3");
    EXPECT_EQ(NumberText::FormatGeneralFloat(0.0, '.'), "0");
    EXPECT_EQ(NumberText::FormatGeneralFloat(100000.0, '.'), "100000");
    EXPECT_EQ(NumberText::FormatGeneralFloat(0.00001, '.'), "0.00001");
    // The switch to exponent form comes between these two: 0.00001 stays in fixed notation, and
    // 0.000001 becomes "1E-6", with no sign or padding on the exponent.
    EXPECT_EQ(NumberText::FormatGeneralFloat(0.000001, '.'), "1E-6");
    EXPECT_EQ(NumberText::FormatGeneralFloat(1.5e15, '.'), "1.5E15");
    EXPECT_EQ(NumberText::FormatGeneralFloat(-0.0025, '.'), "-0.0025");
}

// The desktop program runs with the user's C locale (Qt sets it from the environment), which may
// write decimal commas: the general format keeps the separator it is given.
TEST(NumberText, GeneralFormatIgnoresTheProcessLocale) {
    // The name is copied because setlocale's returned string may be overwritten by the next call.
    // The locale is restored before the skip, so later tests run under the original locale either
    // way.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool comma = false;
    for (const char* name : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
            comma = true;
            break;
        }
    const std::string point = NumberText::FormatGeneralFloat(12.5, '.');
    const std::string commaText = NumberText::FormatGeneralFloat(-0.0025, ',');
    const std::string scientific = NumberText::FormatGeneralFloat(1.5e15, '.');
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(point, "12.5");
    EXPECT_EQ(commaText, "-0,0025");
    EXPECT_EQ(scientific, "1.5E15");
}

TEST(NumberText, RoundTripFloat) {
    for (double v : {0.1, -1e-7, 123456.789, 1.0 / 3.0})
        EXPECT_EQ(NumberText::ParseFloat(NumberText::FormatRoundTripFloat(v), '.'), v);
}
