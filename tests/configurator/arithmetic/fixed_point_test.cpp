// The logger's fixed-point numbers as texts and back.

#include "configurator/fixed_point.h"
#include "main/device/advanced_settings.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;

TEST(FixedPoint, FormatKeepsTheSignOfSmallNegatives)
{
    struct Case {
        int16_t v;
        int d;
        const char* text;
    };
    // FormatFixed puts the point d digits from the right and pads with zeros. For example, -5 with
    // 1 gives "-0.5", keeping the sign though the whole part is 0, and -1 with 3 gives "-0.001". A
    // d of 0 gives no point, and -32768 and 32767 are the int16 ends.
    for (const Case c : {Case{1234, 2, "12.34"}, Case{-5, 1, "-0.5"}, Case{-15, 1, "-1.5"}, Case{-1000, 3, "-1.000"},
                         Case{7, 0, "7"}, Case{-32768, 3, "-32.768"}, Case{32767, 1, "3276.7"}, Case{-1, 3, "-0.001"},
                         Case{5, 2, "0.05"}, Case{0, 3, "0.000"}, Case{-7, 0, "-7"}}) {
        EXPECT_EQ(FormatFixed(c.v, c.d), c.text) << c.v << " with " << c.d;
    }
}

TEST(FixedPoint, ParseCutsOrFillsDecimals)
{
    struct Case {
        const char* text;
        int d;
        int32_t v;
    };
    // Comma and dot both separate, and the first one found splits the text. Decimals past d are
    // cut without rounding (1.234 gives 123), and missing ones are filled with zeros (12 gives
    // 1200). In "1,2.5" the comma splits, leaving "2.5", which is cut to "2": 12. An empty whole
    // part counts as 0, and 70000 shows the result is wider than int16.
    for (const Case c : {Case{"1,5", 2, 150}, Case{"1.234", 2, 123}, Case{"12", 2, 1200}, Case{"12.7", 0, 12},
                         Case{"-0.5", 1, -5}, Case{"-1,999", 3, -1999}, Case{"25", 1, 250}, Case{",5", 1, 5},
                         Case{"3.", 2, 300}, Case{"1,2.5", 1, 12}, Case{"70000", 0, 70000}}) {
        EXPECT_EQ(ParseFixed(c.text, c.d), c.v) << c.text << " with " << c.d;
    }
    // A letter in either part throws FieldConversionError.
    for (const char* bad : {"1a", "1,a", "abc", "x.5"})
        EXPECT_THROW(ParseFixed(bad, 1), FieldConversionError) << bad;
    // The position is one-based and counts the first separator, comma or dot; 0 means there is
    // none.
    EXPECT_EQ(DecimalSeparatorPos("12,3.4"), 3u);
    EXPECT_EQ(DecimalSeparatorPos("12.3"), 3u);
    EXPECT_EQ(DecimalSeparatorPos("123"), 0u);
}

TEST(FixedPoint, NormalizeLimitTextByType)
{
    struct Case {
        const char* text;
        int type, position;
        const char* result;
    };
    // Empty text and a lone "-" become zero. Types 8 and 17 get one decimal, and types 18 and 19
    // get the number of decimals given by position, cutting extra ones ("12,345" becomes "12.34").
    // Type 3 leaves the text as it is, even "abc".
    for (const Case c : {Case{"-", 0, 0, "0"}, Case{"", 5, 0, "0"}, Case{"25", 8, 0, "25.0"}, Case{"-", 17, 0, "0.0"},
                         Case{"12,345", 18, 2, "12.34"}, Case{"7", 19, 3, "7.000"}, Case{"abc", 3, 0, "abc"},
                         Case{"1.5", 18, 0, "1"}}) {
        EXPECT_EQ(NormalizeLimitText(c.text, c.type, c.position), c.result) << c.text;
    }
    // For a type that reformats, a non-number throws instead of passing through.
    EXPECT_THROW(NormalizeLimitText("x", 8, 0), FieldConversionError);
}

TEST(FixedPoint, CountField)
{
    // Empty text counts as 0, and the result holds 4294967296 (2^32) and negatives. A trailing
    // space, a lone sign or a decimal throws.
    EXPECT_EQ(ParseCountField(""), 0);
    EXPECT_EQ(ParseCountField("3601"), 3601);
    EXPECT_EQ(ParseCountField("4294967296"), 4294967296);
    EXPECT_EQ(ParseCountField("-2"), -2);
    for (const char* bad : {"1 ", "x", "+", "1.5"})
        EXPECT_THROW(ParseCountField(bad), FieldConversionError) << bad;
}

}  // namespace

namespace {

TEST(FixedPoint, LimitsBetweenTheScales)
{
    struct Case {
        const char* text;
        int type;
        bool toFahrenheit;
        const char* result;
    };
    // Converts between Celsius and Fahrenheit while keeping the type's decimals: 100.0 becomes
    // 212.0 for type 8, and type 0 gives whole numbers. Converting 1 to Celsius gives -17.2, shown
    // as -17. Empty text, and a decimal for a whole-number type, both throw.
    for (const Case c : {Case{"100.0", 8, true, "212.0"}, Case{"212.0", 8, false, "100.0"}, Case{"-200.0", 17, true, "-328.0"},
                         Case{"760", 0, true, "1400"}, Case{"1400", 0, false, "760"}, Case{"-50", 0, true, "-58"},
                         Case{"-58", 0, false, "-50"}, Case{"0", 18, true, "32"}, Case{"1", 5, false, "-17"}}) {
        EXPECT_EQ(ConvertLimitText(c.text, c.type, c.toFahrenheit), c.result) << c.text;
    }
    EXPECT_THROW(ConvertLimitText("", 0, true), FieldConversionError);
    EXPECT_THROW(ConvertLimitText("1.5", 0, true), FieldConversionError);
}

}  // namespace
