/*
 * Tests the pure helpers behind the live chart and value panel: the window length in seconds, the
 * point limit from that window and the polling period, how many old points to drop, how values are
 * formatted, the value-axis range with margins, and which parts of a panel fit in its height.
 */
#include "main/monitor/live_chart_math.h"
#include "main/monitor/live_panel_layout.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// TDateTime counts days, so ten minutes is 10 / 1440 of a day.
constexpr TDateTime kTenMinutes = 10.0 / (24 * 60);

TEST(LiveChartMath, MaxPointsFollowTheWindowAndThePeriod) {
    EXPECT_EQ(WindowSeconds(kTenMinutes), 600);
    // 1 h + 2 min + 3 s = 3600 + 120 + 3 = 3723 seconds.
    EXPECT_EQ(WindowSeconds(1.0 / 24 + 2.0 / (24 * 60) + 3.0 / 86400), 3723);
    EXPECT_EQ(MaxPointsFor(kTenMinutes, 1000), 600);
    // The period is in milliseconds: 600 s / 0.5 s = 1200 points.
    EXPECT_EQ(MaxPointsFor(kTenMinutes, 500), 1200);
    EXPECT_EQ(MaxPointsFor(kTenMinutes, 3000), 200);
    EXPECT_EQ(MaxPointsFor(kTenMinutes, 0), 600000);  // the shortest cycle, 1 ms
    EXPECT_EQ(PointsToDrop(601, 600), 1);
    // The points to drop are the excess over the limit: 1300 - 600 = 700.
    EXPECT_EQ(PointsToDrop(1300, 600), 700);
    EXPECT_EQ(PointsToDrop(600, 600), 0);
}

TEST(LiveChartMath, ValueTextsAlwaysUseAPoint) {
    // Whatever the C library's locale says (the desktop's may use a comma).
    std::setlocale(LC_NUMERIC, "C.utf8");
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{DisplayedValue(235, 1), 1, "23.5"}, {235, 0, "235"},     {DisplayedValue(-1234, 2), 2, "-12.34"},
                 {1.5, 3, "1.500"},                    {1.5, 7, "1.500"},  {2.5, 0, "2"},
                 {-9.0, 0, "-9"}};
    // Among the cases, 1.5 with 7 decimals still gives "1.500", so decimals stop at 3, and 2.5
    // with 0 decimals gives "2".
    for (const Case& c : cases)
        EXPECT_EQ(PenValueText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    EXPECT_DOUBLE_EQ(DisplayedValue(235, 1), 23.5);
}

TEST(LiveChartMath, ValueAxisFitsTheDataWithMargins) {
    // The margins grow with the range: 0 to 100 widens by 12 on each side, -20 to -10 by 3, and a
    // zero-width range 5 to 5 by 2.
    EXPECT_EQ(FitValueAxis(0, 100), (ValueAxis{-12, 112}));
    EXPECT_EQ(FitValueAxis(5, 5), (ValueAxis{3, 7}));
    EXPECT_EQ(FitValueAxis(-20, -10), (ValueAxis{-23, -7}));
}

TEST(LivePanelLayout, ALowPanelDropsTagAndUnitAndShrinksTheValue) {
    ValuePanelMetrics m;
    m.UnitTop = 2;
    m.UnitHeight = 14;
    m.ValueHeight = 20;
    m.Value8Height = 13;
    m.Value12Height = 20;
    m.AlarmHeight = 14;

    m.ClientHeight = 60;
    // At height 60 tag and unit are shown, and both offsets are centred from the metrics, for
    // example 2 + (60 - 14) / 2 = 25.
    EXPECT_EQ(LayoutValuePanel(m), (ValuePanelLayout{true, 12, 2 + (60 - 14) / 2, 2 + 23 + (20 - 14) / 2}));
    m.ClientHeight = 20;  // room for one 12-point line only
    EXPECT_EQ(LayoutValuePanel(m), (ValuePanelLayout{false, 12, 0, 3}));
    m.ClientHeight = 15;
    // At height 15 not even a 12-point value fits, so the value drops to 8 points.
    EXPECT_EQ(LayoutValuePanel(m), (ValuePanelLayout{false, 8, 1, 0}));
    m.ValuePoints = 8;
    m.ValueHeight = 13;
    m.ClientHeight = 20;  // neither below nor above a 12-point line: stays at 8
    EXPECT_EQ(LayoutValuePanel(m).ValuePoints, 8);
    m.ClientHeight = 40;
    EXPECT_EQ(LayoutValuePanel(m), (ValuePanelLayout{true, 12, 2 + 13, 2 + 13 + 3}));
}

}  // namespace
