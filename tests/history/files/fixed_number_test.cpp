/*
 * Checks FormatFixed, which writes a float in fixed notation with a given number of decimals into
 * a caller's buffer and returns the end, against std::to_chars on the same value widened to
 * double. Known cases cover ties, negative zero, large values and infinity. A seeded run mixes
 * random bit patterns with everyday magnitudes, using 0 to 3 decimals.
 */
#include "main/history/fixed_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace {

// The returned end pointer bounds the string to exactly the characters written.
std::string Fast(float v, int d) {
    char text[64];
    return std::string(text, FormatFixed(text, v, d));
}

// The library's own exact conversion, which follows printf("%.*f") in the C locale.
std::string Reference(float v, int d) {
    // Widening float to double is exact, so this gives the exact decimal expansion.
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, static_cast<double>(v),
                                           std::chars_format::fixed, d).ptr);
}

}  // namespace

TEST(FixedNumber, KnownTexts) {
    EXPECT_EQ(Fast(23.45f, 2), "23.45");
    EXPECT_EQ(Fast(7.0f, 0), "7");
    EXPECT_EQ(Fast(-1.2f, 1), "-1.2");
    EXPECT_EQ(Fast(0.5f, 0), "0");     // half to even
    EXPECT_EQ(Fast(1.5f, 0), "2");
    EXPECT_EQ(Fast(2.5f, 0), "2");
    // 0.125 is exact in binary, so this is a true tie and goes to the even digit 2.
    EXPECT_EQ(Fast(0.125f, 2), "0.12");
    EXPECT_EQ(Fast(-0.001f, 2), "-0.00");
    EXPECT_EQ(Fast(-0.0f, 1), "-0.0");
    EXPECT_EQ(Fast(0.0f, 3), "0.000");
    EXPECT_EQ(Fast(1e30f, 1), Reference(1e30f, 1));
    EXPECT_EQ(Fast(std::numeric_limits<float>::infinity(), 2), "inf");
}

TEST(FixedNumber, AgreesWithTheExactConversionOnRandomFloats) {
    std::mt19937 random(20240229);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_real_distribution<float> everyday(-20000.0f, 20000.0f);
    for (int i = 0; i < 400000; ++i) {
        float v = i % 2 ? everyday(random) : std::bit_cast<float>(bits(random));
        // Random bit patterns can form NaN; these are skipped, so only numbers and infinities are
        // compared.
        if (std::isnan(v))
            continue;
        if (i % 4 == 2)
            v = std::round(v * 1000.0f) / 1000.0f + 0.0005f;  // near the rounding boundaries
        const int d = i % 4;
        ASSERT_EQ(Fast(v, d), Reference(v, d)) << std::bit_cast<uint32_t>(v) << " d=" << d;
    }
}
