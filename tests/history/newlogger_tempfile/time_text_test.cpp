// Time texts and values of the temporary file: exact round trips and lookups by time text.

#include "main/history/stringgridcontrol.h"
#include "main/history/stringutils.h"
#include "main/history/temptextfile.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// 2013-05-07 as a date-time day number.
constexpr double k20130507 = 41401.0;

double At(double day, int h, int m, int s, int ms) { return day + (((h * 60.0 + m) * 60 + s) * 1000 + ms) / 86400000.0; }
}  // namespace

TEST(NewLoggerTimeText, FieldsArePaddedAndTheExtraCountFollowsTheMilliseconds) {
    // The six digits after the point are three of milliseconds and then three of extra count,
    // zero-padded: 345 ms and 7 give .345007.
    EXPECT_EQ(SampleTimeText(At(k20130507, 7, 8, 9, 345), 7), "2013/05/07 07:08:09.345007");
    EXPECT_EQ(SampleTimeText(At(k20130507, 23, 59, 59, 999), 123), "2013/05/07 23:59:59.999123");
    // 0999-01-01 lies 329,081 days before 1899-12-30.
    EXPECT_EQ(SampleTimeText(-329081.0, 0), "0999/01/01 00:00:00.000000");
}

TEST(NewLoggerTimeText, TextsReadBackAndFindTheirRecords) {
    std::mt19937 random(7);
    // Drawing whole milliseconds before dividing puts every generated time on a millisecond
    // boundary, which the text can represent.
    std::uniform_int_distribution<int64_t> ms(int64_t{36526} * 86400000, int64_t{54789} * 86400000);
    std::vector<VsSampleRecord> records;
    for (int i = 0; i < 2000; ++i)
        records.push_back({static_cast<double>(ms(random)) / 86400000.0, static_cast<int16_t>(i % 3), {0, 0}, 0.0f});
    // Sorting by time and then extra count makes index i the position where the lookup below must
    // find record i.
    std::sort(records.begin(), records.end(), [](const VsSampleRecord& a, const VsSampleRecord& b) {
        return a.time < b.time || (a.time == b.time && a.extraCount < b.extraCount);
    });
    std::vector<const VsSampleRecord*> list;
    for (const auto& r : records)
        list.push_back(&r);
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string text = SampleTimeText(records[i].time, records[i].extraCount);
        const auto parsed = ParseSampleTimeText(text);
        ASSERT_TRUE(parsed) << text;
        // Times are compared as whole milliseconds because a parsed double need not match the
        // original bits.
        EXPECT_EQ(WholeMilliseconds(parsed->time), WholeMilliseconds(records[i].time)) << text;
        EXPECT_EQ(parsed->extraCount, records[i].extraCount);
        EXPECT_EQ(FindSampleByTimeText(list, text), static_cast<int>(i)) << text;
    }
    // A time text that matches no record gives -1.
    EXPECT_EQ(FindSampleByTimeText(list, "2013/05/07 07:08:09.345999"), -1);
}

TEST(NewLoggerTimeText, MalformedTextsDoNotParse) {
    // The texts are empty, date-only, 29 February of a non-leap year, hour 24, minute 60, missing
    // the fraction, a letter in the fraction, and month 13; 2012 below is a leap year, so its 29
    // February parses.
    for (const char* text : {"", "2013/05/07", "2013/02/29 00:00:00.000000", "2013/05/07 24:00:00.000000",
                             "2013/05/07 07:60:00.000000", "2013/05/07 07:08:09", "2013/05/07 07:08:09.3x5000",
                             "2013/13/07 07:08:09.345000"})
        EXPECT_FALSE(ParseSampleTimeText(text)) << text;
    EXPECT_TRUE(ParseSampleTimeText("2012/02/29 00:00:00.000000"));
}

TEST(NewLoggerTimeText, SplitDropsEmptyPieces) {
    // Empty pieces between or around separators are dropped, so ";;" and the outer semicolons add
    // nothing, and "10.0.0.1." yields four pieces.
    EXPECT_EQ(SplitText(";TIMESTAMP;;A;B;", ';'), (std::vector<std::string>{"TIMESTAMP", "A", "B"}));
    EXPECT_TRUE(SplitText("", ';').empty());
    EXPECT_EQ(SplitText("10.0.0.1.", '.').size(), 4u);
}

TEST(NewLoggerTimeText, ValuesReadBackWhicheverSeparatorWroteThem) {
    // ValueText writes three decimals with the chosen separator and no exponent, even for 1234567;
    // a NaN value gives no text.
    EXPECT_EQ(temptext::ValueText(23.456f, ','), "23,456");
    EXPECT_EQ(temptext::ValueText(23.456f, '.'), "23.456");
    EXPECT_EQ(temptext::ValueText(-0.5f, '.'), "-0.500");
    EXPECT_EQ(temptext::ValueText(1234567.0f, '.'), "1234567.000");
    EXPECT_FALSE(temptext::ValueText(std::numeric_limits<float>::quiet_NaN(), '.'));
    // Either separator reads back, but more than one separator, empty text, letters, nan, inf,
    // 1e99 and trailing text such as "12x" give no value.
    EXPECT_EQ(temptext::ReadValueText("23,456"), 23.456f);
    EXPECT_EQ(temptext::ReadValueText("23.456"), 23.456f);
    for (const char* bad : {"", "abc", "1,2,3", "1.2.3", "nan", "inf", "1e99", "12x"})
        EXPECT_FALSE(temptext::ReadValueText(bad)) << bad;
}
