/*
 * Tests how recorded channel values and times become drawable series points. Missing samples
 * (-9999) are left out and break the line, times are cut to whole seconds and sorted, and a
 * channel already in time order is viewed in place instead of copied. Ys, Xs and BreakNumbers
 * reduce a SeriesPoints to its drawn points alone, so a viewed series and a copied one compare the
 * same way. Further tests cover the value axis chosen on opening, the extra-panel rule and the
 * choice of reference series.
 */
#include "main/views/chart_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Times are day numbers whose fraction is the time of day. At(1, 0, 3) is Day + 3603/86400.
constexpr double Day = 45361.0;  // 10/03/2024
double At(int h, int m, int s, int ms = 0) { return Day + ((h * 60.0 + m) * 60.0 + s) / 86400.0 + ms / 86400000.0; }
// The drawn values and times of points, and the numbers of the drawn points after which the line breaks.
std::vector<float> Ys(const SeriesPoints& p) {
    // MissingAt points stay in place in a viewed series, so they are skipped here.
    std::vector<float> drawn;
    for (std::size_t i = 0; i < p.Y.size(); ++i)
        if (!p.MissingAt(i))
            drawn.push_back(p.Y[i]);
    return drawn;
}
std::vector<double> Xs(const SeriesPoints& p) {
    std::vector<double> drawn;
    for (std::size_t i = 0; i < p.Size(); ++i)
        if (!p.MissingAt(i))
            drawn.push_back(p.Time(i));
    return drawn;
}
std::vector<std::size_t> BreakNumbers(const SeriesPoints& p) {
    // Each break's End is an index into the points; Number turns it into a count of drawn points,
    // so breaks compare independently of skipped slots.
    std::vector<std::size_t> numbers;
    for (const SeriesPoints::Break& b : p.Breaks)
        numbers.push_back(p.Number(b.End));
    return numbers;
}

TEST(ChartSeries, MissingSamplesAreLeftOutAndBreakTheLine) {
    ValueRange range;
    // The drawn values are 10, 30 and 40. The two missing samples give one break, before 30, which
    // is drawn number 1.
    const std::vector<float> values{10.0f, -9999.0f, -9999.0f, 30.0f, 40.0f, -9999.0f};
    const std::vector<double> times{At(1, 0, 0), At(1, 0, 1), At(1, 0, 2), At(1, 0, 3), At(1, 0, 4), At(1, 0, 5)};
    const SeriesPoints p = BuildSeriesPoints(values, times, 6, range);
    EXPECT_EQ(Ys(p), (std::vector<float>{10, 30, 40}));
    EXPECT_EQ(BreakNumbers(p), (std::vector<std::size_t>{1}));  // a trailing missing sample breaks nothing
    // The range is taken from drawn values only; -9999 never lowers Min.
    EXPECT_FLOAT_EQ(range.Min, 10.0f);
    EXPECT_FLOAT_EQ(range.Max, 40.0f);
}

TEST(ChartSeries, OnlyTheCountedSamplesAreDrawn) {
    ValueRange range;
    const std::vector<float> values{1, 2, 3}, none;
    const std::vector<double> times{At(1, 0, 0), At(1, 0, 1), At(1, 0, 2)}, noTimes;
    // The count, not the vector length, limits the points. A count of 5 over empty vectors gives
    // an empty series instead of reading past the end.
    EXPECT_EQ(BuildSeriesPoints(values, times, 2, range).Size(), 2u);
    EXPECT_TRUE(BuildSeriesPoints(none, noTimes, 5, range).Empty());
}

TEST(ChartSeries, TimesAreCutToWholeSecondsAfterMillisecondRounding) {
    // The result is cut, not rounded to the nearest second: .100 and .900 both give 14:05:07.
    EXPECT_DOUBLE_EQ(CutToSecond(At(14, 5, 7, 100)), At(14, 5, 7));
    EXPECT_DOUBLE_EQ(CutToSecond(At(14, 5, 7, 900)), At(14, 5, 7));
    EXPECT_DOUBLE_EQ(CutToSecond(At(14, 5, 7) - 1e-7 / 86400.0), At(14, 5, 7));  // 14:05:06.9999999
    // 23:59:59.999 plus 0.6 ms rounds to 24:00:00.000 at millisecond precision, which is the next
    // day's midnight.
    EXPECT_DOUBLE_EQ(CutToSecond(At(23, 59, 59, 999) + 0.6 / 86400000.0), Day + 1.0);  // rounds into the next day
    for (double t : {At(0, 0, 0, 1), At(12, 34, 56, 789), 2.25, 73000.123456})
        EXPECT_DOUBLE_EQ(CutToSecond(t), DelphiTime::CutToWholeSeconds(t)) << t;
}

TEST(ChartSeries, PointsOutOfTimeOrderAreSorted) {
    ValueRange range;
    const std::vector<float> values{1, 2, 3};
    const std::vector<double> times{At(1, 0, 5), At(1, 0, 1), At(1, 0, 3)};
    // Sorting the times 1:00:05, 1:00:01 and 1:00:03 puts the values in the order 2, 3, 1.
    const SeriesPoints p = BuildSeriesPoints(values, times, 3, range);
    EXPECT_EQ(Ys(p), (std::vector<float>{2, 3, 1}));
}

// A channel whose times are in order is drawn from the recording's values and times, its missing
// samples skipped in place; any other is copied without them.
TEST(ChartSeries, ChannelsInTimeOrderViewTheRecording) {
    // viewed means the built points' Y storage lies inside the case's own values vector.
    struct Case {
        std::vector<float> values;
        std::vector<double> times;
        int count;
        bool viewed;
        std::vector<float> drawn;
        std::vector<std::size_t> breaks;  // the numbers of the drawn points after a break
    };
    // -1 is an ordinary value, since only -9999 counts as missing. In the fourth case the leading
    // gap breaks nothing, and the gaps before values 2, 4 and 9 give the breaks at drawn numbers
    // 1, 3 and 8.
    std::vector<Case> cases = {
        {{3, -1, 7, 2}, {At(1, 0, 0), At(1, 0, 1), At(1, 0, 2, 600), At(1, 0, 3)}, 4, true, {3, -1, 7, 2}, {}},
        {{3, -1, 7, -9999}, {At(1, 0, 0), At(1, 0, 1), At(1, 0, 2), At(1, 0, 3)}, 3, true, {3, -1, 7}, {}},
        {{3, -9999, 7}, {At(1, 0, 0), At(1, 0, 1), At(1, 0, 2)}, 3, true, {3, 7}, {1}},
        {{-9999, 1, -9999, -9999, 2, 3, -9999, 4, 5, 6, 7, 8, -9999, -9999, -9999, -9999, -9999, 9, -9999},
         {At(1, 0, 0), At(1, 0, 1), At(1, 0, 2), At(1, 0, 3), At(1, 0, 4), At(1, 0, 5), At(1, 0, 6), At(1, 0, 7),
          At(1, 0, 8), At(1, 0, 9), At(1, 0, 10), At(1, 0, 11), At(1, 0, 12), At(1, 0, 13), At(1, 0, 14),
          At(1, 0, 15), At(1, 0, 16), At(1, 0, 17), At(1, 0, 18)},
         19, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 3, 8}},
        {{-9999, -9999, -9999, -9999, -9999}, {At(1, 0, 0), At(1, 0, 1), At(1, 0, 2), At(1, 0, 3), At(1, 0, 4)}, 5, true, {}, {}},
        {{1, 2, 3}, {At(1, 0, 5), At(1, 0, 1), At(1, 0, 3)}, 3, false, {2, 3, 1}, {}},
        // Only a missing sample goes back in time: copied, the line still broken there.
        {{1, -9999, 3}, {At(1, 0, 0), At(0, 59, 0), At(1, 0, 2)}, 3, false, {1, 3}, {1}},
    };
    // A long channel whose runs of missing samples start and end anywhere among groups of four.
    Case runs{{}, {}, 3000, true, {}, {}};
    for (int j = 0; j < runs.count; ++j) {
        // A scrambled but fixed pattern. The share of missing samples changes every 500 samples,
        // so runs start and end at varied positions.
        const bool missing = (j * 7919 % 4999) % 11 < 3 + (j / 500) % 5;
        runs.values.push_back(missing ? -9999.0f : static_cast<float>((j * 37 % 101) - 50));
        runs.times.push_back(At(1, 0, 0) + j / 86400.0);
        if (missing)
            continue;
        // A break is expected only when the previous sample was missing and something was already
        // drawn, matching the rule that a leading gap breaks nothing.
        if (j > 0 && runs.values[static_cast<std::size_t>(j) - 1] == -9999.0f && !runs.drawn.empty())
            runs.breaks.push_back(runs.drawn.size());
        runs.drawn.push_back(runs.values.back());
    }
    cases.push_back(runs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn.size());
        ValueRange range;
        const SeriesPoints p = BuildSeriesPoints(c.values, c.times, c.count, range);
        // An address test: true only when p.Y points into c.values, meaning the recording was
        // viewed, not copied.
        const bool inRecording = p.Y.data() >= c.values.data() && p.Y.data() <= c.values.data() + c.values.size();
        EXPECT_EQ(inRecording, c.viewed);
        EXPECT_EQ(Ys(p), c.drawn);
        EXPECT_EQ(BreakNumbers(p), c.breaks);
        EXPECT_EQ(p.Count(), c.drawn.size());
        EXPECT_EQ(p.Empty(), c.drawn.empty());
        if (c.viewed) {
            std::vector<double> drawnTimes;
            for (int j = 0; j < c.count; ++j)
                if (c.values[static_cast<std::size_t>(j)] != -9999.0f)
                    drawnTimes.push_back(CutToSecond(c.times[static_cast<std::size_t>(j)]));
            // A viewed series must still report cut times through Time(i), not the raw recorded
            // ones.
            EXPECT_EQ(Xs(p), drawnTimes);
        }
        if (c.drawn.empty())
            continue;
        EXPECT_EQ(p.YMin, *std::min_element(c.drawn.begin(), c.drawn.end()));
        EXPECT_EQ(p.YMax, *std::max_element(c.drawn.begin(), c.drawn.end()));
        // These expectations show a fresh ValueRange starting at Min 9999 and Max -1999, so its
        // ends survive whenever the drawn values stay inside them.
        EXPECT_EQ(range.Min, std::min(9999.0f, p.YMin));
        EXPECT_EQ(range.Max, std::max(-1999.0f, p.YMax));
    }
}

TEST(ChartSeries, ValueAxisAfterOpening) {
    struct Case {
        std::vector<float> values;
        float bottom, top;
    };
    // The padding is 10% of the span at each end: 10..30 gives 8..32. With nothing drawn, the span
    // from 9999 to -1999 is -11998, and 10% of it moves the ends past each other to 11198.8 and
    // -3198.8. A single flat value gets ±2.
    const Case cases[] = {
        {{10, 30}, 8, 32},
        {{5}, 3, 7},
        {{5, 5, 5}, 3, 7},
        {{}, 11198.8f, -3198.8f},        // nothing drawn: the start range widened, ends reversed
        {{20000}, 9999 - 1000.1f, 20000 + 1000.1f},  // the minimum stays at 9999
    };
    for (const Case& c : cases) {
        ValueRange range;
        for (float v : c.values)
            range.Add(v);
        const LeftAxisEnds ends = InitialLeftAxis(range);
        EXPECT_NEAR(ends.Bottom, c.bottom, 0.01) << c.values.size();
        EXPECT_NEAR(ends.Top, c.top, 0.01) << c.values.size();
    }
}

TEST(ChartSeries, ExtraPanelsWhenAChannelFrom11To19HoldsSamples) {
    std::array<int32_t, 217> counts{};
    counts[10] = 5;
    // A count at index 10 alone adds no panels; one at index 19 does.
    EXPECT_FALSE(NeedsExtraPanels(counts));
    counts[19] = 1;
    EXPECT_TRUE(NeedsExtraPanels(counts));
}

TEST(ChartSeries, ReferenceSeriesIsTheShownChannelThatRecordsMostOften) {
    // The smallest value among shown channels wins: values 2, 1, 3 choose index 1. In the next
    // line, equal values choose the last, index 2, and with none shown the result is 0.
    EXPECT_EQ(ChooseReferenceSeries({true, true, true}, {2, 1, 3}, 10), 1);
    EXPECT_EQ(ChooseReferenceSeries({true, true, true}, {2, 2, 2}, 10), 2);
    EXPECT_EQ(ChooseReferenceSeries({false, false}, {1, 1}, 10), 0);
    EXPECT_EQ(ChooseReferenceSeries({true, false, true, true}, {5, 1, 5, 4}, 10), 3);
    // With a reach of 2, index 2 is excluded despite its value 1. The tie at 3 between indexes 0
    // and 1 goes to the later one.
    EXPECT_EQ(ChooseReferenceSeries({true, true, true}, {3, 3, 1}, 2), 1);  // beyond the reach: not a candidate
}

}  // namespace
