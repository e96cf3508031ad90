#include "main/views/chart_series.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr double Day = 45361.0;  // 10/03/2024
double At(int h, int m, int s, int ms = 0) { return Day + ((h * 60.0 + m) * 60.0 + s) / 86400.0 + ms / 86400000.0; }

TEST(ChartSeries, MissingSamplesAreLeftOutAndBreakTheLine) {
    ValueRange range;
    const SeriesPoints p = BuildSeriesPoints({10.0f, -9999.0f, -9999.0f, 30.0f, 40.0f, -9999.0f},
                                             {At(1, 0, 0), At(1, 0, 1), At(1, 0, 2), At(1, 0, 3), At(1, 0, 4), At(1, 0, 5)},
                                             6, range);
    EXPECT_EQ(p.Y, (std::vector<float>{10, 30, 40}));
    EXPECT_EQ(p.GapBefore, (std::vector<std::size_t>{1}));  // a trailing missing sample breaks nothing
    EXPECT_FLOAT_EQ(range.Min, 10.0f);
    EXPECT_FLOAT_EQ(range.Max, 40.0f);
}

TEST(ChartSeries, OnlyTheCountedSamplesAreDrawn) {
    ValueRange range;
    EXPECT_EQ(BuildSeriesPoints({1, 2, 3}, {At(1, 0, 0), At(1, 0, 1), At(1, 0, 2)}, 2, range).X.size(), 2u);
    EXPECT_TRUE(BuildSeriesPoints({}, {}, 5, range).Empty());
}

TEST(ChartSeries, TimesAreCutToWholeSecondsAfterMillisecondRounding) {
    EXPECT_DOUBLE_EQ(CutToSecond(At(14, 5, 7, 100)), At(14, 5, 7));
    EXPECT_DOUBLE_EQ(CutToSecond(At(14, 5, 7, 900)), At(14, 5, 7));
    EXPECT_DOUBLE_EQ(CutToSecond(At(14, 5, 7) - 1e-7 / 86400.0), At(14, 5, 7));  // 14:05:06.9999999
    EXPECT_DOUBLE_EQ(CutToSecond(At(23, 59, 59, 999) + 0.6 / 86400000.0), Day + 1.0);  // rounds into the next day
    for (double t : {At(0, 0, 0, 1), At(12, 34, 56, 789), 2.25, 73000.123456})
        EXPECT_DOUBLE_EQ(CutToSecond(t), DelphiTime::CutToWholeSeconds(t)) << t;
}

TEST(ChartSeries, PointsOutOfTimeOrderAreSorted) {
    ValueRange range;
    const SeriesPoints p = BuildSeriesPoints({1, 2, 3}, {At(1, 0, 5), At(1, 0, 1), At(1, 0, 3)}, 3, range);
    EXPECT_EQ(p.Y, (std::vector<float>{2, 3, 1}));
}

TEST(ChartSeries, ValueAxisAfterOpening) {
    struct Case {
        std::vector<float> values;
        float bottom, top;
    };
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
    EXPECT_FALSE(NeedsExtraPanels(counts));
    counts[19] = 1;
    EXPECT_TRUE(NeedsExtraPanels(counts));
}

TEST(ChartSeries, ReferenceSeriesIsTheShownChannelThatRecordsMostOften) {
    EXPECT_EQ(ChooseReferenceSeries({true, true, true}, {2, 1, 3}, 10), 1);
    EXPECT_EQ(ChooseReferenceSeries({true, true, true}, {2, 2, 2}, 10), 2);
    EXPECT_EQ(ChooseReferenceSeries({false, false}, {1, 1}, 10), 0);
    EXPECT_EQ(ChooseReferenceSeries({true, false, true, true}, {5, 1, 5, 4}, 10), 3);
    EXPECT_EQ(ChooseReferenceSeries({true, true, true}, {3, 3, 1}, 2), 1);  // beyond the reach: not a candidate
}

}  // namespace
