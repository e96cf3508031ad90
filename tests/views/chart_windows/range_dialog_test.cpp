/*
 * Drives the range dialog against a chart window opened from a written recording, a fake live
 * chart and no chart at all. Each test checks what FormShow puts in the dialog's six fields and
 * what ButtonOKClick then applies or refuses. Fields 0 to 3 hold the start date, start time, end
 * date and end time, and fields 4 and 5 hold the vertical minimum and maximum.
 */
#include "chart_window_harness.h"

#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/urange.h"

#include <QLineEdit>

namespace {

using RangeDialogTest = ChartWindowTest;

TEST_F(RangeDialogTest, ShowingOverAStoredChartFillsItsRangeAndOkAppliesTheTypedOne) {
    auto main = StartWithFileWindows();
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("a.hst", RecordingOf({{10, 12.34567f, 30}}), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    TFormRange range;
    range.FormShow(window);
    EXPECT_EQ(range.Field(0)->text(), "10/03/2024");
    EXPECT_EQ(range.Field(1)->text(), "12:00:00");
    EXPECT_EQ(range.Field(3)->text(), "12:00:02");
    EXPECT_EQ(range.Field(4)->text(), "8");
    EXPECT_EQ(range.Field(5)->text(), "32");

    range.Field(3)->setText("12:00:01");
    range.Field(4)->setText("10");
    // A maximum that is no number keeps the old limit: after OK the field shows 32 again and the
    // left axis keeps it, while the typed minimum of 10 is taken.
    range.Field(5)->setText("abc");
    range.ButtonOKClick(window);
    EXPECT_EQ(range.Field(5)->text(), "32");
    // The end typed as 12:00:01 cuts the bottom axis to the first two samples, and the file's foot
    // shows the same end.
    EXPECT_EQ(window->Axes().Bottom, (AxisRange{SampleTime(0), SampleTime(1)}));
    EXPECT_EQ(window->Axes().Left, (AxisRange{10, 32}));
    EXPECT_EQ(window->ChartFile()->Foot(), QString::fromUtf8("1ª aq.: 10/03/2024 12:00:00   Última aq.: 10/03/2024 12:00:01"));
}

TEST_F(RangeDialogTest, EqualLimitsAreRefusedWithAMessage) {
    auto main = StartWithFileWindows();
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("a.hst", RecordingOf({{10, 20}}), GenerationOldest));
    ASSERT_NE(window, nullptr);
    const ChartAxes before = window->Axes();
    TFormRange range;
    range.FormShow(window);
    // Equal limits, 50 and 50, are refused even though both are valid numbers.
    range.Field(4)->setText("50");
    range.Field(5)->setText("50");
    range.ButtonOKClick(window);
    EXPECT_EQ(ui.MessageTexts().back(), "Maximum(to) must be greater than the minimum(from)");
    EXPECT_EQ(window->Axes(), before);
}

TEST_F(RangeDialogTest, AnEndThatIsNoDateIsNamedAndChangesNothing) {
    auto main = StartWithFileWindows();
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("a.hst", RecordingOf({{10, 20, 30}}), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    const ChartAxes before = window->Axes();
    TFormRange range;
    range.FormShow(window);
    // An hour of 25 makes the end unreadable, and the only message joins the unchanged end date
    // with the typed time.
    range.Field(3)->setText("25:00:00");
    range.ButtonOKClick(window);
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"'10/03/2024 25:00:00' is not a valid date and time"});
    EXPECT_EQ(window->Axes(), before);
    EXPECT_FALSE(window->GetViewChanged());
}

// A live chart as the dialog sees it.
class FakeLiveChart : public QWidget, public ZoomRangeChart {
public:
    ChartAxes RangeAxes() const override { return axes; }
    // Keeps each applied range so the test can check that OK applies exactly once.
    void ApplyRange(const ChartAxes& range) override { applied.push_back(range); }
    // The bottom range is one hour counted in days: 45361.5 has a fraction of half a day, which is
    // noon, and adding 1/24 gives the 13:00:00 that the end field shows.
    ChartAxes axes{{45361.5, 45361.5 + 1.0 / 24}, {0.1, 99.5}};
    std::vector<ChartAxes> applied;
};

TEST_F(RangeDialogTest, ALiveChartGetsItsLimitsWithFifteenDigitsAndTheTypedRangeOnOk) {
    FakeLiveChart live;
    TFormRange range;
    range.FormShow(&live);
    EXPECT_EQ(range.Field(3)->text(), "13:00:00");
    // The expected text formats the float value of 0.1 to 15 digits, using the decimal separator
    // that the field itself shows.
    EXPECT_EQ(range.Field(4)->text().toStdString(), FormatGeneral(0.1f, 15, range.Field(4)->text().contains(',') ? ',' : '.'));
    range.Field(4)->setText("20");
    range.Field(5)->setText("30");
    range.ButtonOKClick(&live);
    ASSERT_EQ(live.applied.size(), 1u);
    EXPECT_EQ(live.applied[0].Left, (AxisRange{20, 30}));
    // The time fields were left as shown, so the start comes back unchanged.
    EXPECT_DOUBLE_EQ(live.applied[0].Bottom.Min, 45361.5);
}

TEST_F(RangeDialogTest, WithoutAChartTheFieldsShowYesterdayToNowAndTheLimitsStay) {
    TFormRange range;
    // Typed before FormShow to check that showing the dialog without a chart leaves the limits
    // alone.
    range.Field(4)->setText("7");
    range.FormShow(nullptr);
    const TDateTime now = DelphiTime::Now();
    EXPECT_EQ(range.Field(0)->text().toStdString(), DelphiTime::DateToStr(now - 1));
    EXPECT_EQ(range.Field(2)->text().toStdString(), DelphiTime::DateToStr(now));
    EXPECT_EQ(range.Field(4)->text(), "7");
    range.Field(1)->setText("23:59:59");
    // Spinning the start time past midnight wraps it to 00:00:00 and leaves the start date as it
    // was.
    range.Spin(1, +1);
    EXPECT_EQ(range.Field(1)->text(), "00:00:00");
    EXPECT_EQ(range.Field(0)->text().toStdString(), DelphiTime::DateToStr(now - 1));
}

}  // namespace
