/*
 * Checks that FormatVersion prints four dot-separated numbers as given, and that the built version
 * text has exactly three dots.
 */
#include "main/shell/version.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Version, FourNumbersWithoutLeadingZeros) {
    EXPECT_EQ(FormatVersion(2, 0, 2, 5), "2.0.2.5");
    EXPECT_EQ(FormatVersion(10, 20, 300, 4000), "10.20.300.4000");
    const std::string built = ProgramVersionText();
    EXPECT_EQ(std::count(built.begin(), built.end(), '.'), 3) << built;
}
