/*
 * Checks how two recordings read from files are combined into one 20-channel recording: a join
 * puts the second recording's samples after the first's on one time axis, and a merge lays the
 * second over the first's axis. Each test builds source recordings with Recording, whose values
 * encode slot and sample index, so every checked value shows where it came from. AllShown wraps a
 * source with all its slots shown, and a test may hide single slots. Results are checked through
 * their channel counts, tags, decimals, times and the missing value -9999.
 */
#include "main/history/join_merge.h"
#include "main/history/recordings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr double Start1 = 45000.0;
constexpr double Start2 = 45001.0;
// Times are day counts, so one second is 1/86400 of a unit and the two starts are one day apart.
constexpr double Second = 1.0 / 86400.0;

struct Slot {
    size_t index;
    int32_t count;
    // Defaults to 1, so a source only stands out when it sets its own decimals, as slot 2 with 3
    // does in the first test.
    uint8_t decimals = 1;
};

// A recording whose slot k holds `count` samples: value 1000 k + i at Start + i s.
std::unique_ptr<CDevice> Recording(const std::string& model, double start, const std::vector<Slot>& slots) {
    DEV_ID id;
    id.Label = "L-" + model;
    id.Model = model;
    id.Address = 4;
    auto d = std::make_unique<CDevice>(id);
    std::array<int32_t, 20> counts{};
    for (const Slot& s : slots)
        counts[s.index] = s.count;
    d->SetChannelCounts(counts.data(), 20);
    for (const Slot& s : slots) {
        for (int32_t i = 0; i < s.count; ++i) {
            d->Values[s.index][i] = static_cast<float>(1000 * s.index + i);
            d->Times[s.index][i] = start + i * Second;
        }
        d->Tags[s.index] = model + "-T" + std::to_string(s.index);
        d->Units[s.index] = "U" + std::to_string(s.index);
        d->InputTypes[s.index] = static_cast<int16_t>(s.index);
        d->Decimals[s.index] = s.decimals;
    }
    d->FirstTime = start;
    d->BaseInterval = Second;
    return d;
}

// Names slots 8 and 9 as a live chart window's constant lines, as a file of its recorder does.
void NameConstantLines(CDevice& d) {
    // Only these two slots are named here; every other slot keeps its default name and stays
    // eligible for combining.
    d.ParamNames[8] = d.ParamNames[9] = "Const.";
}

CombineSource AllShown(const CDevice& d) {
    CombineSource s{&d, {}};
    s.Shown.fill(true);
    return s;
}

}  // namespace

TEST(JoinFileWindows, PutsRecordingTwoAfterRecordingOneOnOneTimeAxis) {
    const auto r1 = Recording("A", Start1, {{0, 100}});
    // Recording 1 fills joined entries 0 to 99 and recording 2 entries 100 to 149. Each channel
    // keeps the full 150 entries and holds -9999 where the other source had it.
    const auto r2 = Recording("B", Start2, {{2, 50, 3}});
    CDevice* j = JoinFileWindows(AllShown(*r1), AllShown(*r2), "Juntos");

    EXPECT_EQ(j->Title, "Juntos");
    EXPECT_EQ(j->Id.Label, "L-A");
    EXPECT_EQ(j->FileDeviceName, "A");
    EXPECT_EQ(j->ChannelCount, 20);
    EXPECT_EQ(j->BaseInterval, 0.0);
    EXPECT_EQ(j->SampleCounts[0], 150);
    EXPECT_EQ(j->SampleCounts[1], 150);
    EXPECT_EQ(j->SampleCounts[2], 0);
    EXPECT_EQ(j->Tags[1], "B-T2");
    EXPECT_EQ(j->Units[1], "U2");
    EXPECT_EQ(j->InputTypes[1], 2);
    // Slot 2 of recording 2 has 3 decimals against 1 in recording 1, and both joined channels take
    // the 3.
    EXPECT_EQ(j->Decimals[0], 3);  // the largest of the sources' decimals
    EXPECT_EQ(j->Decimals[1], 3);
    for (size_t k = 0; k < 150; ++k) {
        const double t = k < 100 ? Start1 + k * Second : Start2 + (k - 100) * Second;
        EXPECT_DOUBLE_EQ(j->Times[0][k], t) << k;
        EXPECT_DOUBLE_EQ(j->Times[1][k], t) << k;
        EXPECT_EQ(j->Values[0][k], k < 100 ? static_cast<float>(k) : -9999.0f) << k;
        EXPECT_EQ(j->Values[1][k], k < 100 ? -9999.0f : static_cast<float>(2000 + k - 100)) << k;
    }
    EXPECT_DOUBLE_EQ(j->FirstTime, Start1);
    EXPECT_DOUBLE_EQ(j->LastTime, Start2 + 49 * Second);
    FreeJoinDevice(j);
}

TEST(MergeFileWindows, LaysBothRecordingsOverRecordingOnesTimeAxis) {
    const auto r1 = Recording("A", Start1, {{0, 100}});
    const auto r2 = Recording("B", Start2, {{2, 50}});
    CDevice* m = MergeFileWindows(AllShown(*r1), AllShown(*r2), "Sobre");
    EXPECT_EQ(m->Title, "Sobre");
    ASSERT_EQ(m->SampleCounts[0], 100);
    ASSERT_EQ(m->SampleCounts[1], 100);
    // The expected time grows by repeated addition rather than Start1 + k * Second, because the
    // exact comparison below needs the same rounding as the merge.
    double t = Start1;
    for (size_t k = 0; k < 100; ++k) {
        EXPECT_EQ(m->Times[0][k], t) << k;  // the interval added once per entry
        EXPECT_EQ(m->Times[1][k], t) << k;
        EXPECT_EQ(m->Values[1][k], k < 50 ? static_cast<float>(2000 + k) : -9999.0f) << k;
        t += Second;
    }
    EXPECT_DOUBLE_EQ(m->LastTime, m->Times[0][99]);
    FreeMergeDevice(m);
}

TEST(JoinFileWindows, ChannelsAreTheShownSlotsWithSamplesExceptTheConstantSlots) {
    // Recording 1: slot 1 hidden, constant slots 8 and 9 shown with 30 samples (slot 8 gives the
    // reference length), slot 12 shown with 25. Recording 2: slot 6 with 10 samples.
    const auto r1 = Recording("A", Start1, {{1, 40}, {8, 30}, {9, 30}, {12, 25}});
    const auto r2 = Recording("B", Start2, {{6, 10}});
    NameConstantLines(*r1);
    CombineSource w1 = AllShown(*r1);
    w1.Shown[1] = false;
    CDevice* j = JoinFileWindows(w1, AllShown(*r2), "t");
    EXPECT_EQ(j->Tags[0], "A-T12");
    EXPECT_EQ(j->Tags[1], "B-T6");
    EXPECT_EQ(j->SampleCounts[2], 0);
    ASSERT_EQ(j->SampleCounts[0], 40);
    EXPECT_EQ(j->Values[0][24], 12024.0f);
    EXPECT_EQ(j->Values[0][25], -9999.0f);
    EXPECT_EQ(j->Values[1][30], 6000.0f);
    EXPECT_DOUBLE_EQ(j->Times[1][30], Start2);
    FreeJoinDevice(j);
}

// Slots 8 and 9 are left out when they hold constant lines, which their files name "Const."; a
// join puts recorded channels there without that name, and a later join or merge takes them.
TEST(JoinFileWindows, TakesSlotsEightAndNineUnlessTheyHoldConstantLines) {
    // Recording 2 always names both slots "Const.", so it adds only B-T0. Recording 1 adds slot 8
    // or 9 only when that slot's name is not "Const.": an empty name counts as a recorded channel.
    const struct {
        const char* name8;
        const char* name9;
        std::vector<std::string> tags;
    } cases[] = {
        {"Const.", "Const.", {"A-T0", "B-T0"}},
        {"", "", {"A-T0", "A-T8", "A-T9", "B-T0"}},
        {"Canal 9", "Const.", {"A-T0", "A-T8", "B-T0"}},
    };
    for (const auto& c : cases) {
        const auto r1 = Recording("A", Start1, {{0, 5}, {8, 5}, {9, 5}});
        const auto r2 = Recording("B", Start2, {{0, 5}, {8, 5}, {9, 5}});
        r1->ParamNames[8] = c.name8;
        r1->ParamNames[9] = c.name9;
        NameConstantLines(*r2);
        for (CDevice* combined : {JoinFileWindows(AllShown(*r1), AllShown(*r2), "t"),
                                  MergeFileWindows(AllShown(*r1), AllShown(*r2), "t")}) {
            for (size_t i = 0; i < c.tags.size(); ++i)
                EXPECT_EQ(combined->Tags[i], c.tags[i]) << c.name8 << "/" << c.name9 << " channel " << i;
            // The channel after the last expected tag has no samples, so no other slot was taken.
            EXPECT_EQ(combined->SampleCounts[c.tags.size()], 0) << c.name8 << "/" << c.name9;
            FreeJoinDevice(combined);
        }
    }
}

TEST(JoinFileWindows, NeverMoreThanTwentyChannelsAndNoSpanWithoutAnyChannel) {
    std::vector<Slot> many;
    for (size_t k = 0; k < 20; ++k)
        many.push_back({k, 5});
    const auto r1 = Recording("A", Start1, many);
    const auto r2 = Recording("B", Start2, many);
    NameConstantLines(*r1);
    NameConstantLines(*r2);
    // Slots 0 to 7 and 10 to 19 of recording 1 fill channels 0 to 17, so channel 17 is its slot
    // 19. Only recording 2's first two used slots fit into the remaining two channels.
    CDevice* j = JoinFileWindows(AllShown(*r1), AllShown(*r2), "t");  // 18 + 18 used slots
    EXPECT_EQ(j->Values.size(), 20u);
    EXPECT_EQ(j->Tags[17], "A-T19");
    EXPECT_EQ(j->Tags[18], "B-T0");
    EXPECT_EQ(j->Tags[19], "B-T1");
    FreeJoinDevice(j);

    // With no samples in any slot, both combinations leave the first and last times at zero rather
    // than taking a start from the sources.
    const auto empty = Recording("E", Start1, {});
    for (CDevice* none : {JoinFileWindows(AllShown(*empty), AllShown(*empty), "t"),
                          MergeFileWindows(AllShown(*empty), AllShown(*empty), "t")}) {
        EXPECT_EQ(none->SampleCounts[0], 0);
        EXPECT_EQ(none->FirstTime, 0.0);
        EXPECT_EQ(none->LastTime, 0.0);
        FreeMergeDevice(none);
    }
}

TEST(JoinFileWindows, AChannelShorterThanItsReferenceStaysOnTheJoinedAxis) {
    const auto r1 = Recording("A", Start1, {{0, 10}, {1, 4}});
    const auto r2 = Recording("B", Start2, {{0, 3}});
    CDevice* j = JoinFileWindows(AllShown(*r1), AllShown(*r2), "t");
    // The reference length is 10 from slot 0, so slot 1 gets 10 + 3 = 13 entries. Its 4 samples
    // are followed by 9 missing ones, each still stamped with a time on the joined axis.
    ASSERT_EQ(j->SampleCounts[1], 13);
    for (size_t k = 4; k < 13; ++k) {
        EXPECT_EQ(j->Values[1][k], -9999.0f);
        EXPECT_NE(j->Times[1][k], 0.0) << k;
    }
    FreeJoinDevice(j);
}
