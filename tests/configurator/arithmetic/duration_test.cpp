// Durations, intervals between date-times and the comparison of date-times.

#include "configurator/acquisition_math.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;

// Builds a duration: year, month and day are zero, and the other fields are kept as given. For
// example, Span(0, 0, 75, 0) holds 75 in the seconds field with no carry.
TimeRecord Span(int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds)
{
    return {0, 0, 0, hours, minutes, seconds, milliseconds};
}

TEST(Duration, MultiplyEqualsRepeatedAdditionUpTo100000)
{
    // Usual base intervals, and fields at or past their carry limit, as registers may hold them.
    const TimeRecord bases[] = {Span(0, 0, 0, 100),  Span(0, 0, 1, 0),    Span(12, 0, 0, 0), Span(23, 59, 59, 900),
                                Span(0, 7, 13, 300), Span(5, 0, 0, 0),     Span(0, 0, 0, 0),  Span(0, 0, 0, 1500),
                                Span(0, 0, 75, 0),   Span(30, 0, 0, 0),    Span(0, 60, 0, 0), Span(255, 255, 255, 25500)};
    for (const TimeRecord& d : bases) {
        SCOPED_TRACE(DurationText(d));
        TimeRecord added = d;
        for (int64_t n = 1; n <= 100000; ++n) {
            // For n = 1 the product is checked against d alone. Each later pass adds one more d,
            // so added holds the sum of n copies built by AddDuration.
            if (n > 1)
                AddDuration(added, d);
            if (MultiplyDuration(d, n) != added) {
                ADD_FAILURE() << "n = " << n << ": " << DurationText(MultiplyDuration(d, n)) << " instead of "
                              << DurationText(added);
                // Stops at the first mismatch, so a wrong base reports one failure rather than up
                // to 100000.
                break;
            }
        }
        // A count of zero or below returns the base unchanged, not an empty duration.
        EXPECT_EQ(MultiplyDuration(d, 0), d);
        EXPECT_EQ(MultiplyDuration(d, -3), d);
    }
}

TEST(Duration, TextsOfTheExpectedTime)
{
    struct Case {
        TimeRecord base;
        int64_t count;  // base intervals added up
        const char* text;
    };
    // Worked cases: 60 times 12 h is 30 days and stays "30 Dias", while 62 times is 31 days and
    // becomes "1 Meses 1 Dias", so the first month counts 30 days. 730 times is 365 days and is
    // still short of a year. The last count is the largest 32-bit value.
    const Case cases[] = {
        {Span(0, 0, 1, 0), 3600, "01:00:00.0"},
        {Span(0, 0, 1, 0), 1, "00:00:01.0"},
        {Span(12, 0, 0, 0), 78, "1 Meses 9 Dias 00:00:00.0"},
        {Span(12, 0, 0, 0), 60, "30 Dias 00:00:00.0"},
        {Span(12, 0, 0, 0), 62, "1 Meses 1 Dias 00:00:00.0"},
        {Span(12, 0, 0, 0), 730, "11 Meses 30 Dias 00:00:00.0"},
        {Span(12, 0, 0, 0), 800, "1 Anos 1 Meses 4 Dias 00:00:00.0"},
        {Span(0, 0, 0, 100), 2147483647, "6 Anos 9 Meses 18 Dias 12:19:24.7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DurationText(MultiplyDuration(c.base, c.count)), c.text) << c.count;
    // The second argument replaces the unit words, and 800 milliseconds show as the single tenths
    // digit 8.
    EXPECT_EQ(DurationText({2, 3, 4, 5, 6, 7, 800}, {"Y", "M", "D"}), "2 Y 3 M 4 D 05:06:07.8");
}

TEST(Duration, DaysOfTheDurationCalendar)
{
    // Month 0 counts 30 days; for month 2, the second argument decides between 29 and 28.
    EXPECT_EQ(DaysInMonth(0, 0), 30);
    EXPECT_EQ(DaysInMonth(1, 0), 31);
    EXPECT_EQ(DaysInMonth(2, 3), 29);
    EXPECT_EQ(DaysInMonth(2, 4), 28);
    EXPECT_EQ(DaysInMonth(12, 9), 31);
}

TEST(IntervalsBetween, CountsBothEndsInBaseIntervals)
{
    const BaseInterval tenth{1, 0, 0, 0};
    const BaseInterval second{0, 1, 0, 0};
    const TimeRecord start{2026, 3, 1, 10, 0, 0, 0};
    // Both ends count. Equal times give 1, an end before the start gives 0, and a zero base
    // interval gives 0. One minute at one-second steps gives 60 steps plus the start, 61.
    EXPECT_EQ(IntervalsBetween(start, start, second), 1);
    EXPECT_EQ(IntervalsBetween(start, {2026, 3, 1, 9, 59, 59, 0}, second), 0);
    EXPECT_EQ(IntervalsBetween(start, {2026, 3, 1, 10, 1, 0, 0}, BaseInterval{}), 0);
    EXPECT_EQ(IntervalsBetween(start, {2026, 3, 1, 10, 1, 0, 0}, second), 61);
    EXPECT_EQ(IntervalsBetween(start, {2026, 3, 1, 10, 0, 1, 0}, BaseInterval{0, 0, 1, 0}), 1);
    // Seven years of tenths of a second: more base intervals than 32 bits hold.
    const int64_t days = 7 * 365 + 2;  // 2020 and 2024 are leap years
    // 2557 days times 864000 tenths a day is 2209248000, which is above 2147483647, so the count
    // needs 64 bits; the +1 is the counted start.
    EXPECT_EQ(IntervalsBetween({2020, 1, 1, 0, 0, 0, 0}, {2027, 1, 1, 0, 0, 0, 0}, tenth), days * 864000 + 1);
}

TEST(CompareTimes, OrdersByEveryField)
{
    const TimeRecord t{2026, 5, 6, 7, 8, 9, 0};
    EXPECT_EQ(CompareTimes(t, t), 0);
    EXPECT_EQ(CompareTimes(t, {2026, 5, 6, 7, 8, 10, 0}), -1);
    EXPECT_EQ(CompareTimes({2027, 1, 1, 0, 0, 0, 0}, t), 1);
    // An earlier month wins over a later day and time, so fields are compared from the year down;
    // the result is -1, 0 or 1.
    EXPECT_EQ(CompareTimes({2026, 4, 30, 23, 59, 59, 0}, t), -1);
}

}  // namespace
