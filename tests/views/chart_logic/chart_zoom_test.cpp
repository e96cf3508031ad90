/*
 * Tests the pure axis arithmetic behind chart zooming, on a ChartAxes pair of Bottom (time) and
 * Left (value) ranges. It covers zooming in and out by fixed steps, zooming by a percentage around
 * the centre, fitting to the shown series and the text naming the range in the chart's foot.
 */
#include "main/views/chart_zoom.h"

#include <gtest/gtest.h>

namespace {

SeriesPoints Points(std::vector<double> x, std::vector<float> y) { return OwnedSeriesPoints(std::move(x), std::move(y)); }

TEST(ChartZoom, InThenOutDoesNotRestoreTheRange) {
    // Zooming in trims 10% of the span from each end: 0..100 becomes 10..90.
    const ChartAxes in = ZoomedIn({{0, 100}, {0, 50}});
    EXPECT_EQ(in.Bottom, (AxisRange{10, 90}));
    EXPECT_EQ(in.Left, (AxisRange{5, 45}));
    // Zooming out widens by 10% of the current span, 8 here, giving 2..98 rather than 0..100.
    const ChartAxes out = ZoomedOut(in);
    EXPECT_DOUBLE_EQ(out.Bottom.Min, 2);
    EXPECT_DOUBLE_EQ(out.Bottom.Max, 98);
    EXPECT_FLOAT_EQ(static_cast<float>(out.Left.Min), 1.0f);
}

TEST(ChartZoom, PercentZoomKeepsTheCentreAndCompounds) {
    // Each 120% step divides the span by 1.2 around the centre 72: 144 becomes 120, then 100, so
    // the result is 22..122.
    const ChartAxes twice = ZoomedByPercent(ZoomedByPercent({{0, 144}, {-72, 72}}, 120), 120);
    EXPECT_DOUBLE_EQ(twice.Bottom.Min, 22);
    EXPECT_DOUBLE_EQ(twice.Bottom.Max, 122);
    EXPECT_DOUBLE_EQ(twice.Left.Max - twice.Left.Min, 100);
    // 80% widens the span to 100/0.8 = 125 around 50, giving -12.5..112.5. The left range 0..10
    // becomes 12.5 wide around 5.
    const ChartAxes out = ZoomedByPercent({{0, 100}, {0, 10}}, 80);
    EXPECT_DOUBLE_EQ(out.Bottom.Min, -12.5);
    EXPECT_DOUBLE_EQ(out.Left.Max, 11.25);
}

TEST(ChartZoom, FitUsesTheShownSeriesOrAllWhenNoneIsShown) {
    const SeriesPoints a = Points({10, 20}, {1, 2}), b = Points({5, 30}, {-10, 100}), empty;
    const std::vector<const SeriesPoints*> series{&a, &b, &empty};
    // The empty series is shown but adds nothing. Time is fitted exactly, while values get 10% of
    // their span as padding, 1..2 becoming 0.9..2.1.
    const ChartAxes onlyA = FittedAxes(series, {true, false, true});
    EXPECT_EQ(onlyA.Bottom, (AxisRange{10, 20}));
    EXPECT_NEAR(onlyA.Left.Min, 0.9, 1e-6);
    EXPECT_NEAR(onlyA.Left.Max, 2.1, 1e-6);
    // With nothing shown, every series counts: -10..100 spans 110 and is padded by 11.
    const ChartAxes all = FittedAxes(series, {false, false, false});
    EXPECT_EQ(all.Bottom, (AxisRange{5, 30}));
    EXPECT_NEAR(all.Left.Min, -21, 1e-4);
    EXPECT_NEAR(all.Left.Max, 111, 1e-4);
}

TEST(ChartZoom, FitOfAFlatCurveAndOfNothing) {
    const SeriesPoints flat = Points({1, 2, 3}, {7, 7, 7});
    const ChartAxes f = FittedAxes({&flat}, {true});
    EXPECT_NEAR(f.Left.Min, 4.6, 1e-5);
    EXPECT_NEAR(f.Left.Max, 9.4, 1e-5);
    const SeriesPoints none;
    // An empty fit leaves the time range at 0..0 and the values at ±2.4 around zero.
    const ChartAxes n = FittedAxes({&none}, {true});
    EXPECT_EQ(n.Bottom, (AxisRange{0, 0}));
    EXPECT_NEAR(n.Left.Min, -2.4, 1e-6);
    EXPECT_NEAR(n.Left.Max, 2.4, 1e-6);
}

TEST(ChartZoom, FootNamesTheRange) {
    // The two label and time pairs are joined by three spaces. Fractions .5 and .75 of a day print
    // as 12:00:00 and 18:00:00.
    EXPECT_EQ(FootText("1\xAA aq.", 45361.5, "\xDAltima aq.", 45361.75),
              "1\xAA aq.: 10/03/2024 12:00:00   \xDAltima aq.: 10/03/2024 18:00:00");
}

}  // namespace
