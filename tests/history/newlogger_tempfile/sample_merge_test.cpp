// The channels' sample lists walked together into the temporary file's lines.

#include "main/history/sample_merge.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

constexpr double kMs = 1.0 / 86400000.0;  // one millisecond of a date-time

// Sample lists whose samples are (milliseconds after a day, extra count, value), kept alive
// for the pointers the lists hold.
class Lists {
public:
    struct Sample {
        int ms;
        int16_t extra;
        float value;
    };
    const SampleMerge::List* Add(std::initializer_list<Sample> samples) {
        SampleMerge::List& list = lists_.emplace_back();
        for (const Sample& s : samples)
            list.push_back(&records_.emplace_back(VsSampleRecord{45352.0 + s.ms * kMs, s.extra, {0, 0}, s.value}));
        return &list;
    }

private:
    std::deque<VsSampleRecord> records_;
    std::deque<SampleMerge::List> lists_;
};

// Each step as the values of the lists at its key, -1 where a list has none.
std::vector<std::vector<float>> Steps(SampleMerge& merge) {
    std::vector<std::vector<float>> steps;
    std::vector<const VsSampleRecord*> samples;
    while (merge.Next(samples)) {
        std::vector<float>& step = steps.emplace_back();
        for (const VsSampleRecord* s : samples)
            step.push_back(s ? s->value : -1.0f);
    }
    return steps;
}

TEST(SampleMerge, OneStepPerTimeAndExtraCountOfAnyListTheFirstOfATimeGivenTwice) {
    Lists lists;
    const auto* a = lists.Add({{0, 0, 1}, {10, 0, 2}, {20, 0, 3}, {20, 1, 4}, {30, 0, 5}, {30, 0, 6}});
    const auto* b = lists.Add({{0, 0, 10}, {20, 1, 40}, {40, 0, 70}});
    const auto* none = lists.Add({});
    SampleMerge merge({a, b, none});
    EXPECT_EQ(Steps(merge), (std::vector<std::vector<float>>{
                                {1, 10, -1}, {2, -1, -1}, {3, -1, -1}, {4, 40, -1}, {5, -1, -1}, {-1, 70, -1}}));
    EXPECT_EQ(merge.Passed(), 9u);
}

TEST(SampleMerge, TimesEqualToTheMillisecondAreOneTime) {
    Lists lists;
    const auto* a = lists.Add({{5, 0, 1}});
    SampleMerge::List b = {};
    VsSampleRecord close{45352.0 + 5 * kMs + 0.2 * kMs, 0, {0, 0}, 2};
    b.push_back(&close);
    SampleMerge merge({a, &b});
    EXPECT_EQ(Steps(merge), (std::vector<std::vector<float>>{{1, 2}}));
}

TEST(SampleMerge, NoListsOrOnlyEmptyOnesGiveNoStep) {
    SampleMerge nothing({});
    EXPECT_TRUE(Steps(nothing).empty());
    const SampleMerge::List empty;
    SampleMerge emptyOnes({&empty, &empty});
    EXPECT_TRUE(Steps(emptyOnes).empty());
    EXPECT_EQ(emptyOnes.Passed(), 0u);
}

}  // namespace
