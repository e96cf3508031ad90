#include "main/views/chart_readout.h"
#include "main/views/chart_series.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Points at times x, copied (no sample missing).
SeriesPoints At(std::vector<double> x) {
    std::vector<float> y(x.size(), 1.0f);
    return OwnedSeriesPoints(std::move(x), std::move(y));
}

// The number of a point found, -1 for none.
int NumberOf(const std::optional<DrawnPoint>& point) { return point ? point->Number : -1; }

TEST(ChartReadout, SampleIndexIsTheLastPointAtOrBeforeTheTime) {
    const double s = 1.0 / 86400.0;
    const SeriesPoints x = At({0, s, 2 * s, 3 * s});
    const std::pair<double, int> cases[] = {{0, 0}, {s, 1}, {2 * s, 2}, {3 * s, 3}, {2.5 * s, 2}, {-s, -1}, {9 * s, 3}};
    for (const auto& [t, index] : cases)
        EXPECT_EQ(NumberOf(DrawnPointAtOrBefore(x, t)), index) << t / s;
    // Two samples in one second: a valid index, the later one.
    EXPECT_EQ(NumberOf(DrawnPointAtOrBefore(At({0, s, s, 2 * s}), s)), 2);
    EXPECT_EQ(NumberOf(DrawnPointAtOrBefore(At({}), 0)), -1);
}

TEST(ChartReadout, ExactSampleOfAHiddenReferenceSeries) {
    const SeriesPoints x = At({1, 2, 2, 4});
    EXPECT_EQ(NumberOf(DrawnPointAt(x, 2)), 1);
    EXPECT_EQ(NumberOf(DrawnPointAt(x, 3)), -1);
}

// Over points that keep missing samples in place, the read-out finds the point and number it finds
// over the drawn points alone.
TEST(ChartReadout, MissingSamplesInPlaceReadOutAsLeftOut) {
    const double s = 1.0 / 86400.0, t0 = 45361.0;
    const float M = -9999.0f;
    const std::vector<float> values{M, 1, 2, M, M, 3, 4, M, 5, M};
    // Two samples share the second of the missing run at 3-4 and of the point after it.
    const std::vector<double> times{t0, t0 + s, t0 + 2 * s, t0 + 3 * s, t0 + 5 * s, t0 + 5.4 * s, t0 + 6 * s,
                                    t0 + 7 * s, t0 + 8 * s, t0 + 9 * s};
    ValueRange range;
    const SeriesPoints inPlace = BuildSeriesPoints(values, times, 10, range);
    std::vector<double> drawnTimes;
    std::vector<float> drawnValues;
    for (std::size_t j = 0; j < values.size(); ++j)
        if (values[j] != M) {
            drawnTimes.push_back(CutToSecond(times[j]));
            drawnValues.push_back(values[j]);
        }
    const SeriesPoints leftOut = OwnedSeriesPoints(drawnTimes, drawnValues);
    ASSERT_FALSE(inPlace.Breaks.empty());
    ASSERT_GT(inPlace.Size(), leftOut.Size());
    for (double k = -1; k <= 10; k += 0.5) {
        const double t = t0 + k * s;
        const auto before = DrawnPointAtOrBefore(inPlace, t);
        const int expected = NumberOf(DrawnPointAtOrBefore(leftOut, t));
        ASSERT_EQ(before.has_value(), expected >= 0) << k;
        if (before) {
            EXPECT_EQ(before->Number, expected) << k;
            EXPECT_EQ(inPlace.Y[before->Index], drawnValues[static_cast<std::size_t>(expected)]) << k;
        }
        EXPECT_EQ(NumberOf(DrawnPointAt(inPlace, t)), NumberOf(DrawnPointAt(leftOut, t))) << k;
    }
}

TEST(ChartReadout, TimeText) {
    const double t = 45361.0 + (14 * 3600 + 5 * 60 + 7.65) / 86400.0;
    EXPECT_EQ(ReadoutTimeText("Data", t), "Data: 10/03/2024 14:05:07.6");
    EXPECT_EQ(ReadoutTimeText("Data", 0.0), "Data: ???");
}

TEST(ChartReadout, ValueTextByDecimalsAlwaysWithAPoint) {
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");  // a comma locale where installed; the text must not change
    EXPECT_EQ(ReadoutValueText(12.346, 2), "12.35");
    EXPECT_EQ(ReadoutValueText(12.346, 0), "12");
    EXPECT_EQ(ReadoutValueText(12.346, 1), "12.3");
    EXPECT_EQ(ReadoutValueText(12.3456, 3), "12.346");
    EXPECT_EQ(ReadoutValueText(12.3456, 7), "12.346");
    EXPECT_EQ(ReadoutValueText(-0.5, 1), "-0.5");
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
