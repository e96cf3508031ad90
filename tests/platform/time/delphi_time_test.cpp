/*
 * Checks the day-count doubles that hold a date and time: the whole part counts days from
 * 1899-12-30 and the fraction is the time of day. Values built with At are compared exactly with
 * known day numbers, decoded back field by field, checked for validity at the range ends, and
 * written as fixed dd/mm/yyyy hh:mm:ss text and read back, also under a comma-decimal locale.
 */
#include "platform/delphi_time.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

using namespace DelphiTime;

namespace {

// Missing time parts give midnight. value() is reached only for parts that the tests know exist.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms}).value();
}

// A numeric facet with a comma decimal point and a dot thousands separator, so text built or read
// through the C++ global locale would differ from the fixed form.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(DelphiTime, KnownDayNumbers) {
    EXPECT_EQ(At(1899, 12, 30), 0.0);
    EXPECT_EQ(At(1899, 12, 31), 1.0);
    EXPECT_EQ(At(1900, 1, 1), 2.0);
    // Two days to 1900-01-01, then 36524 days for 1900 to 1999: 100 years, 24 of them leap,
    // because 1900 is not. 2 + 36524 = 36526.
    EXPECT_EQ(At(2000, 1, 1), 36526.0);
    EXPECT_EQ(At(2024, 2, 29, 12), 45351.5);
    EXPECT_EQ(At(1, 1, 1), -693593.0);
    EXPECT_EQ(At(9999, 12, 31), 2958465.0);
    EXPECT_EQ(At(1899, 12, 29, 6), -1.25);  // before 1899-12-30 the time counts away from zero
}

TEST(DelphiTime, EncodeRefusesWhatDoesNotExist) {
    EXPECT_FALSE(EncodeDate(2023, 2, 29));
    EXPECT_TRUE(EncodeDate(2000, 2, 29));
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400.
    EXPECT_FALSE(EncodeDate(1900, 2, 29));
    EXPECT_FALSE(EncodeDate(2024, 13, 1));
    EXPECT_FALSE(EncodeDate(0, 1, 1));
    EXPECT_FALSE(EncodeDate(10000, 1, 1));
    EXPECT_FALSE(EncodeTime(24, 0, 0, 0));
    EXPECT_FALSE(EncodeTime(0, 60, 0, 0));
    EXPECT_FALSE(EncodeTime(0, 0, 60, 0));
    EXPECT_FALSE(EncodeTime(0, 0, 0, 1000));
    // Compared with ==, so the last millisecond encodes as exactly 86399999 of the day's 86400000
    // milliseconds.
    EXPECT_EQ(EncodeTime(23, 59, 59, 999).value(), 86399999.0 / 86400000.0);
}

TEST(DelphiTime, DecodeRoundTripsEveryFieldAcrossTheRange) {
    for (int year : {1, 1600, 1899, 1900, 1970, 2000, 2024, 2100, 9999})
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 15, DaysInMonth(year, month)})
                for (int ms : {0, 1, 499, 86399999}) {
                    // Splits a millisecond count into fields: 86399999 gives 23 h, 59 min, 59 s,
                    // 999 ms.
                    const DateTimeParts in{year, month, day, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
                    const auto out = Decode(EncodeDateTime(in).value());
                    ASSERT_TRUE(out);
                    EXPECT_EQ(std::tie(out->Year, out->Month, out->Day, out->Hour, out->Minute, out->Second,
                                       out->Millisecond),
                              std::tie(in.Year, in.Month, in.Day, in.Hour, in.Minute, in.Second, in.Millisecond))
                        << year << "-" << month << "-" << day << " +" << ms;
                }
}

TEST(DelphiTime, DecodeRoundsToWholeMillisecondsBeforeSplitting) {
    // 0.6 ms past 23:59:59.999 rounds to the next whole millisecond, which carries through every
    // field into 2014. Splitting before rounding would give 2013-12-31 23:59:59.999.
    const auto p = Decode(At(2013, 12, 31, 23, 59, 59, 999) + 0.6 / MsecsPerDay);
    ASSERT_TRUE(p);
    EXPECT_EQ(std::tie(p->Year, p->Month, p->Day, p->Hour, p->Minute, p->Second, p->Millisecond),
              std::make_tuple(2014, 1, 1, 0, 0, 0, 0));
}

TEST(DelphiTime, ValuesWithoutDateTimeText) {
    EXPECT_FALSE(IsValid(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsValid(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(IsValid(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(IsValid(1e300));
    EXPECT_FALSE(IsValid(2958466.0));
    EXPECT_FALSE(IsValid(2958466.0 - 0.1 / MsecsPerDay));  // rounds into year 10000
    EXPECT_TRUE(IsValid(2958465.5));
    EXPECT_TRUE(IsValid(-693593.0));
    EXPECT_FALSE(IsValid(-693594.0));
    EXPECT_TRUE(DateTimeToStr(std::nan("")).empty());
}

TEST(DelphiTime, TextsAreFixedForms) {
    EXPECT_EQ(DateTimeToStr(45351.5), "29/02/2024 12:00:00");
    EXPECT_EQ(DateTimeToStr(At(2024, 2, 29)), "29/02/2024");                   // midnight: date alone
    // Text holds whole seconds, so 500 ms past midnight still reads as midnight and the time is
    // left off.
    EXPECT_EQ(DateTimeToStr(At(2024, 2, 29, 0, 0, 0, 500)), "29/02/2024");     // so is half a second past
    EXPECT_EQ(DateTimeToStr(At(2024, 2, 29, 0, 0, 1)), "29/02/2024 00:00:01");
    EXPECT_EQ(DateToStr(At(999, 3, 7)), "07/03/0999");
    // The 999 ms is dropped, not rounded up to 07:08:10.
    EXPECT_EQ(TimeToStr(At(2024, 1, 2, 7, 8, 9, 999)), "07:08:09");
}

TEST(DelphiTime, TextsReadBack) {
    EXPECT_EQ(StrToDateTime("29/02/2024 12:00:00").value(), 45351.5);
    EXPECT_EQ(StrToDateTime("29/02/2024").value(), At(2024, 2, 29));
    EXPECT_EQ(StrToDateTime("1/3/2024 7:08:09").value(), At(2024, 3, 1, 7, 8, 9));
    for (const char* bad : {"29/02/2023", "31/04/2024", "01/01/2024 24:00:00", "01/01/2024 ", "2024-01-01",
                            "01/01/2024 10:00", "", "01/01/2024x"})
        EXPECT_FALSE(StrToDateTime(bad)) << bad;
    for (TDateTime t : {0.0, 45351.5, At(1850, 6, 1, 13, 14, 15), At(9999, 12, 31, 23, 59, 59)})
        EXPECT_EQ(StrToDateTime(DateTimeToStr(t)).value(), t);
}

TEST(DelphiTime, CutToWholeSecondsDropsMillisecondsOnly) {
    EXPECT_EQ(CutToWholeSeconds(At(2020, 5, 6, 10, 0, 0, 600)), At(2020, 5, 6, 10));
    // Here the day number is negative; dropping the 600 ms must still give 10:00:00 of that day.
    EXPECT_EQ(CutToWholeSeconds(At(1850, 5, 6, 10, 0, 0, 600)), At(1850, 5, 6, 10));
    EXPECT_TRUE(std::isnan(CutToWholeSeconds(std::nan(""))));
}

TEST(DelphiTime, TextsIgnoreTheLocale) {
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // Copied, because the pointer that setlocale returns may be overwritten by its next call.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"pt_BR.UTF-8", "de_DE.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_ALL, name))
            break;
    const std::string text = DateTimeToStr(At(2024, 2, 29, 7, 8, 9));
    const auto back = StrToDateTime(text);
    // The checks come after both restores, so a failing check leaves neither locale changed.
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(saved);
    EXPECT_EQ(text, "29/02/2024 07:08:09");
    EXPECT_EQ(back.value(), At(2024, 2, 29, 7, 8, 9));
}

TEST(DelphiTime, NowIsTheWallClock) {
    const TDateTime now = Now();
    EXPECT_TRUE(IsValid(now));
    EXPECT_GT(now, At(2020, 1, 1));
}
