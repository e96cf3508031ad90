/*
 * Tests the logic of a range dialog, whose ZoomRangeFields hold the typed date, time and limit
 * texts. FillFromAxes and FillWithoutChart fill the fields, and the Spin functions step single
 * fields. ReadRangeRequest turns the fields into axes plus an Outcome and the text that failed.
 * The decimal separator is passed in, so number text does not depend on the process locale.
 */
#include "main/views/zoom_range.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomRange, GeneralNumberFormat) {
    // Five significant digits, with the given separator in place of the point.
    EXPECT_EQ(FormatGeneral(12.3456, 5, '.'), "12.346");
    EXPECT_EQ(FormatGeneral(12.3456, 5, ','), "12,346");
    EXPECT_EQ(FormatGeneral(-3198.8, 5, '.'), "-3198.8");
    // Numbers whose integer part needs more digits than allowed switch to exponent form without a
    // "+" sign.
    EXPECT_EQ(FormatGeneral(123456, 5, '.'), "1.2346E5");
    EXPECT_EQ(FormatGeneral(40, 5, '.'), "40");
    // At 15 digits, the float 0.1 shows its exact double value.
    EXPECT_EQ(FormatGeneral(0.1f, 15, '.'), "0.100000001490116");
}

TEST(ZoomRange, FieldsFromAStoredRecordingsChart) {
    ZoomRangeFields fields;
    // The high limit is cut to five significant digits, 1234.5678 giving "1234,6".
    FillFromAxes(fields, {{45361.5, 45361.75}, {-2.4, 1234.5678}}, RangeChartKind::File, ',');
    EXPECT_EQ(fields.InitialDate, "10/03/2024");
    EXPECT_EQ(fields.InitialTime, "12:00:00");
    EXPECT_EQ(fields.FinishTime, "18:00:00");
    EXPECT_EQ(fields.LowLimit, "-2,4");
    EXPECT_EQ(fields.HighLimit, "1234,6");
}

TEST(ZoomRange, WithoutAChartYesterdayToNowAndTheLimitsStay) {
    ZoomRangeFields fields;
    fields.LowLimit = "1";
    // Without a chart, the range runs from one day before the given time to that time. The limits
    // typed earlier are left as they are.
    FillWithoutChart(fields, 45361.5);
    EXPECT_EQ(fields.InitialDate, "09/03/2024");
    EXPECT_EQ(fields.InitialTime, "12:00:00");
    EXPECT_EQ(fields.FinishDate, "10/03/2024");
    EXPECT_EQ(fields.LowLimit, "1");
}

TEST(ZoomRange, SpinButtons) {
    // Time wraps at midnight without touching the date.
    EXPECT_EQ(SpinTime("23:59:59", 1), "00:00:00");
    EXPECT_EQ(SpinTime("00:00:00", -1), "23:59:59");
    // Date steps cross the leap day both ways.
    EXPECT_EQ(SpinDate("28/02/2024", 1), "29/02/2024");
    EXPECT_EQ(SpinDate("01/03/2024", -1), "29/02/2024");
    EXPECT_EQ(SpinLimit("2,5", 1, ','), "3,5");
    // A blank date mask and a limit that is no number both give an empty (false) result instead of
    // text.
    EXPECT_FALSE(SpinDate("  /  /    ", 1));
    EXPECT_FALSE(SpinLimit("abc", 1, '.'));
}

TEST(ZoomRange, OkReadsTheRangeAndRefusesLimitsOutOfOrder) {
    const ZoomRangeFields shown{"10/03/2024", "12:00:00", "10/03/2024", "13:00:00", "0", "100"};
    ZoomRangeFields typed = shown;
    typed.LowLimit = "10";
    typed.HighLimit = "abc";
    // "abc" fails to convert, so the limit shown at opening is used and written back into typed.
    ZoomRangeRequest request = ReadRangeRequest(typed, shown, RangeChartKind::File, '.');
    ASSERT_EQ(request.Result, ZoomRangeRequest::Outcome::Apply);
    EXPECT_EQ(typed.HighLimit, "100");  // the text shown at opening comes back
    EXPECT_EQ(request.Axes.Left, (AxisRange{10, 100}));
    EXPECT_DOUBLE_EQ(request.Axes.Bottom.Min, 45361.5);
    EXPECT_NEAR(request.Axes.Bottom.Max, 45361.5 + 1.0 / 24, 1e-9);

    // Equal limits count as out of order, so the low limit must be strictly below the high one.
    typed.LowLimit = typed.HighLimit = "50";
    EXPECT_EQ(ReadRangeRequest(typed, shown, RangeChartKind::File, '.').Result,
              ZoomRangeRequest::Outcome::LimitsOutOfOrder);
}

TEST(ZoomRange, OkNamesTheTextThatDidNotConvert) {
    const ZoomRangeFields shown{"10/03/2024", "12:00:00", "10/03/2024", "13:00:00", "0", "100"};
    struct Case {
        ZoomRangeFields typed;
        ZoomRangeRequest::Outcome result;
        const char* bad;
    };
    // BadText is the date and time joined by one space exactly as typed, blank mask included.
    const Case cases[] = {
        {{"10/03/2024", "  :  :  ", "10/03/2024", "13:00:00", "0", "100"}, ZoomRangeRequest::Outcome::BadDateTime,
         "10/03/2024   :  :  "},
        {{"10/03/2024", "12:00:00", "31/02/2024", "13:00:00", "0", "100"}, ZoomRangeRequest::Outcome::BadDateTime,
         "31/02/2024 13:00:00"},
        {{"10/03/2024", "12:00:00", "10/03/2024", "25:00:00", "0", "100"}, ZoomRangeRequest::Outcome::BadDateTime,
         "10/03/2024 25:00:00"},
    };
    for (const Case& c : cases) {
        ZoomRangeFields typed = c.typed;
        const ZoomRangeRequest request = ReadRangeRequest(typed, shown, RangeChartKind::File, '.');
        EXPECT_EQ(request.Result, c.result) << c.bad;
        EXPECT_EQ(request.BadText, c.bad);
    }
    // A limit that is no number, with no number shown before it either.
    ZoomRangeFields blank = shown;
    // With no number shown before either, the fallback fails too: BadNumber with an empty BadText.
    blank.HighLimit = "";
    ZoomRangeFields typed = shown;
    typed.HighLimit = "x";
    const ZoomRangeRequest request = ReadRangeRequest(typed, blank, RangeChartKind::File, '.');
    EXPECT_EQ(request.Result, ZoomRangeRequest::Outcome::BadNumber);
    EXPECT_EQ(request.BadText, "");
}

}  // namespace
