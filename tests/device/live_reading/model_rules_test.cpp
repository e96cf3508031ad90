// The models' reading and decoding rules on plain register arrays: what each model asks for, what
// its channels get, and what a failed block does on either link.

#include "main/device/model_rules.h"
#include "main/device/read_plan_runner.h"
#include "channel_expect.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Differs from OldTime, so CheckChannel can tell a stamped channel from an untouched one.
constexpr TDateTime Now = 2.0;  // the time of this read

// Stands in for a link: Words holds the register contents and Asked records every block requested,
// in order.
struct Registers {
    std::map<int, uint16_t> Words;
    std::set<int> Failing;  // a block that holds one of these registers fails
    std::vector<RegisterBlock> Asked;

    // The block is recorded before it is served, so Asked includes a failing request. At the first
    // failing register it returns false, with the earlier words already written. A register
    // missing from Words reads as 0.
    bool Read(const RegisterBlock& block, int16_t* words) {
        Asked.push_back(block);
        for (int i = 0; i < block.Count; ++i) {
            if (Failing.count(block.Start + i))
                return false;
            const auto it = Words.find(block.Start + i);
            words[i] = static_cast<int16_t>(it == Words.end() ? 0 : it->second);
        }
        return true;
    }
};

// Offsets hold one entry per channel, with channel k taking Offsets[k]. Together with
// FirstRegister and Slots they form the ModelInfo the plan is built from. Channels must list one
// expectation per offset.
struct Case {
    const char* Name;
    const char* Model;
    ReadLink Link;
    int FirstRegister;
    int Slots;
    std::vector<int> Offsets;
    std::map<int, uint16_t> Words;
    std::set<int> Failing;
    int Result;
    std::vector<Expect> Channels;
    std::vector<RegisterBlock> Asked;  // checked when not empty
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.Name; }

// Each channel gets a count of one and starts at OldValue and OldTime, matching what the
// expectations assume.
CDevice DeviceOf(size_t channels) {
    CDevice device{DEV_ID{}};
    device.SetChannelCountClamped(static_cast<int>(channels));
    const std::vector<int32_t> ones(channels, 1);
    device.SetChannelCounts(ones.data(), static_cast<uint8_t>(channels));
    PresetChannels(device);
    return device;
}

// Short names keep the case table readable.
constexpr ReadLink Serial = ReadLink::Serial;
constexpr ReadLink Tcp = ReadLink::Tcp;

// Builds an arithmetic sequence; for example, Range(0, 3, 2) gives {0, 2, 4}.
std::vector<int> Range(int from, int count, int step = 1) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(from + i * step);
    return v;
}

// TesselBLE as its plug-in describes it: five names and an unnamed sixth slot (offset 0).
const std::vector<int> TesselOffsets = {82, 90, 98, 74, 241, 0};
// 0xFF38 at register 90 reads back as -200, since 65336 - 65536 = -200. Registers 241 and 242 form
// one 32-bit value: 0x86A0 (34464) + 1 × 65536 = 100000.
const std::map<int, uint16_t> TesselWords = {{0, 5}, {74, 1}, {82, 250}, {90, 0xFF38}, {98, 3}, {241, 0x86A0}, {242, 1}};

// The cases, listed below, run the real plan builder and runner without any link.
class ModelRules : public ::testing::TestWithParam<Case> {};

// The plan is built for the case's link and run against the fake registers, and the outcome is
// stored with Now. In "Pendix4C", channel 4 at offset 10 joins words 1 and 2 into 1 + 2 × 65536 =
// 65538. In "CaseDifferingNameIsReadRegisterByRegister", the two channels are asked at registers
// 10 + 10 = 20 and 10 + 0 = 10, one register each.
TEST_P(ModelRules, DecodeIntoTheDevice) {
    const Case& c = GetParam();
    ModelInfo info{c.Model, c.FirstRegister, c.Slots, c.Offsets};
    Registers registers{c.Words, c.Failing, {}};
    const ReadOutcome outcome = RunReadPlan(BuildReadPlan(info, c.Link),
                                            [&](const RegisterBlock& b, int16_t* w) { return registers.Read(b, w); });
    CDevice device = DeviceOf(c.Offsets.size());
    StoreReadOutcome(device, outcome, Now);

    EXPECT_EQ(outcome.Result, c.Result);
    ASSERT_EQ(c.Channels.size(), c.Offsets.size());
    for (size_t k = 0; k < c.Channels.size(); ++k)
        CheckChannel(device, k, c.Channels[k], Now);
    // When a case lists no requests, only the channels and the result are checked.
    if (!c.Asked.empty()) {
        ASSERT_EQ(registers.Asked.size(), c.Asked.size());
        for (size_t i = 0; i < c.Asked.size(); ++i) {
            EXPECT_EQ(registers.Asked[i].Start, c.Asked[i].Start) << "request " << i;
            EXPECT_EQ(registers.Asked[i].Count, c.Asked[i].Count) << "request " << i;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Models, ModelRules, ::testing::Values(
    Case{"Pendix4C", "Pendix_4C", Serial, 0, 18, {0, 1, 2, 3, 10, 12, 14, 16, 5},
         {{0, 12}, {1, 0x8000}, {2, 0xFFFF}, {3, 300}, {5, 9}, {10, 1}, {11, 2}, {12, 0xFFFF}, {13, 0xFFFF}, {16, 0}, {17, 5}},
         {}, 0, {{12}, {-32768}, {-1}, {300}, {65538}, {4294967295.0f}, {0}, {5}, {Kept}}, {{0, 18}}},
    Case{"Pendix4COverTcpSameRule", "Pendix_4C", Tcp, 0, 18, {2, 10},
         {{2, 0xFFFF}, {10, 1}, {11, 2}}, {}, 0, {{-1}, {65538}}, {{0, 18}}},
    Case{"PendixConnect", "Pendix_Connect", Serial, 0, 78, {14, 16, 22, 68, 70, 77, 0},
         {{14, 0xFFFF}, {15, 0xFFFF}, {16, 0x86A0}, {17, 1}, {22, 0xFFFF}, {23, 0xFFFF}, {68, 3}, {70, 0xFFFF}, {77, 1}},
         {}, 0, {{-1}, {100000}, {4294967295.0f}, {3}, {65535}, {1}, {Kept}}, {{0, 78}}},
    Case{"KuvClimateReadsTwiceTheSlots", "KUV_Climate", Serial, 100, 10, {0, 16, 18},
         {{100, 0}, {101, 0xFFFF}, {116, 0x2710}, {118, 4}}, {}, 0, {{-65536}, {10000}, {Kept}}, {{100, 20}}},
    Case{"Wd392Serial", "WD392", Serial, 0, 7, {0, 2, 4, 6},
         {{0, 0xFFFE}, {1, 0xFFFF}, {2, 1}, {3, 1}, {4, 5}, {6, 9}}, {}, 0, {{-2}, {65537}, {5}, {Kept}}, {{0, 7}}},
    Case{"Wd392OverTcpSameRule", "WD392", Tcp, 0, 7, {0, 2},
         {{0, 0xFFFE}, {1, 0xFFFF}, {2, 1}, {3, 1}}, {}, 0, {{-2}, {65537}}, {{0, 7}}},
    Case{"PendixVaOverTcpReadsItsRegisterNumbers", "PendixVA", Tcp, 20, 2, {20, 21},
         {{20, 2300}, {21, 0xFFFF}}, {}, 0, {{2300}, {-1}}, {{20, 2}}},
    Case{"TesselSerialReadsEachChannelAndTheAccumulatorAsTwoWords", "TesselBLE", Serial, 0, 6, TesselOffsets,
         TesselWords, {}, 0, {{250}, {-200}, {3}, {1}, {100000}, {5}},
         {{82, 1}, {90, 1}, {98, 1}, {74, 1}, {241, 2}, {0, 1}}},
    Case{"TesselOverTcpTriesEveryChannel", "TesselBLE", Tcp, 0, 6, TesselOffsets,
         TesselWords, {90}, 0, {{250}, {Miss}, {3}, {1}, {100000}, {5}}, {}},
    Case{"W572KuvTwoBlocks", "W572_KUV", Serial, 0, 4, {0, 1, 4, 5},
         {{0, 10}, {1, 0xFFF6}, {3, 30}, {4, 40}}, {}, 0, {{10}, {-10}, {30}, {40}}, {{0, 2}, {3, 4}}},
    Case{"W572KuvFurtherChannelsHaveNoRegister", "W572_KUV", Serial, 0, 6, {0, 1, 2, 3, 4, 5},
         {{0, 1}, {1, 2}, {4, 3}, {5, 4}}, {}, 0, {{1}, {2}, {3}, {4}, {Miss}, {Miss}}, {{0, 3}, {4, 6}}},
    Case{"W573KuvTwoBlocksFromZero", "w573_kuv", Serial, 7, 5, {0, 1, 2, 3, 4},
         {{0, 1}, {1, 2}, {2, 0xFFFF}, {3, 4}, {4, 5}}, {}, 0, {{1}, {2}, {-1}, {4}, {5}}, {{0, 3}, {3, 2}}},
    Case{"W573KuvFailedSecondBlockSerial", "w573_kuv", Serial, 0, 5, {0, 1, 2, 3, 4},
         {{0, 1}}, {4}, 1, {Lost, Lost, Lost, Lost, Lost}, {}},
    Case{"W573KuvFailedFirstBlockTcp", "w573_kuv", Tcp, 0, 5, {0, 1, 2, 3, 4},
         {{3, 4}, {4, 5}}, {1}, 0, {{Miss}, {Miss}, {Miss}, {4}, {5}}, {{0, 3}, {3, 2}}},
    Case{"CorvaneGprsByChannel", "CorvaneGPRS", Serial, 3, 3, {3, 4, 5},
         {{3, 0xFFFF}, {4, 2}, {5, 3}}, {}, 0, {{-1}, {2}, {3}}, {{3, 3}}},
    Case{"W572ByOffsetAndOutsideTheBlockMissing", "W572", Serial, 0, 3, {1, 0, 5},
         {{0, 100}, {1, 0xFF9C}, {5, 55}}, {}, 0, {{-100}, {100}, {Miss}}, {{0, 3}}},
    Case{"W57xPidByOffset", "W57x_PID", Tcp, 0, 3, {1, 0, 2}, {{0, 1}, {1, 2}, {2, 3}}, {}, 0, {{2}, {1}, {3}}, {{0, 3}}},
    Case{"CaseDifferingNameIsReadRegisterByRegister", "pendix_4c", Serial, 10, 2, {10, 0},
         {{20, 0xFFFF}, {10, 3}}, {}, 0, {{-1}, {3}}, {{20, 1}, {10, 1}}},
    Case{"SerialFailedBlockMarksEveryChannelTimesUntouched", "Pendix_Connect", Serial, 0, 78, {14, 70, 0},
         {}, {40}, 1, {Lost, Lost, Lost}, {}},
    Case{"TcpFailedTwoWordBlockGivesExactlyMissing", "Pendix_Connect", Tcp, 0, 78, {14, 22, 0},
         {}, {40}, 1, {{Miss}, {Miss}, {Kept}}, {}},
    Case{"SerialRegisterByRegisterStopsAtTheFailedChannel", "KUV_Air", Serial, 0, 5, {0, 1, 50, 2, 3},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {50}, 1, {{1}, {2}, Lost, Lost, Lost}, {{0, 1}, {1, 1}, {50, 1}}},
    Case{"TcpRegisterByRegisterTriesEveryChannel", "KUV_Air", Tcp, 0, 5, {0, 1, 50, 2, 3},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {50}, 0, {{1}, {2}, {Miss}, {3}, {4}}, {}},
    Case{"TcpRegisterByRegisterResultFollowsTheLastChannel", "KUV_Air", Tcp, 0, 3, {0, 1, 2},
         {}, {2}, 1, {{0}, {0}, {Miss}}, {}},
    Case{"RegisterOutsideTheAddressSpaceFailsWithoutARequest", "CorvaneModbus", Serial, 65535, 2, {0, 1},
         {{65535, 6}}, {}, 1, {{6}, Lost}, {{65535, 1}}}
));
// clang-format on

std::vector<int> DataLoggerOffsets() { return Range(0, 216); }

// Each register r holds 1000 + r, except register 3. Register 3 holds 0xFFFF, which channel 0
// reads back as -1.
std::map<int, uint16_t> DataLoggerWords() {
    std::map<int, uint16_t> words;
    for (int r = 0; r < 224; ++r)
        words[r] = static_cast<uint16_t>(r == 3 ? 0xFFFF : 1000 + r);
    return words;
}

// The data logger's channel k and the register it comes from.
int DataLoggerRegister(int k) {
    // Channels 0 to 7 come from registers 3 to 10, and 8 to 23 from 14 to 29. From 24 on, channels
    // come from register 32 onward, so channel 215 comes from register 223.
    if (k < 8) return 3 + k;
    if (k < 24) return 14 + (k - 8);
    return 32 + (k - 24);
}

// Replaces the register contents and failing set on each call, but keeps Asked. Asked therefore
// accumulates across calls on the same Registers.
ReadOutcome ReadDataLogger(ReadLink link, const std::set<int>& failing, Registers& registers) {
    registers.Words = DataLoggerWords();
    registers.Failing = failing;
    const ModelInfo info{"Vireon(Sulmara)", 0, 216, DataLoggerOffsets()};
    return RunReadPlan(BuildReadPlan(info, link), [&](const RegisterBlock& b, int16_t* w) { return registers.Read(b, w); });
}

// The five blocks cover registers 3 to 10, 14 to 29, 32 to 95, 96 to 159 and 160 to 223. Every
// value read must land in the channel DataLoggerRegister names.
TEST(DataLoggerRanges, FiveBlocksIntoTheChannelsInOrder) {
    Registers registers;
    const ReadOutcome outcome = ReadDataLogger(Serial, {}, registers);
    EXPECT_EQ(outcome.Result, 0);
    ASSERT_EQ(registers.Asked.size(), 5u);
    const int starts[] = {3, 14, 32, 96, 160}, counts[] = {8, 16, 64, 64, 64};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(registers.Asked[i].Start, starts[i]);
        EXPECT_EQ(registers.Asked[i].Count, counts[i]);
    }
    ASSERT_EQ(outcome.Channels.size(), 216u);
    EXPECT_EQ(outcome.Channels[0].Value, -1.0f);
    for (int k : {1, 7, 8, 23, 24, 87, 88, 151, 152, 215})
        EXPECT_EQ(outcome.Channels[k].Value, 1000.0f + DataLoggerRegister(k)) << k;
}

// Register 100 lies in the fourth block. The serial run sends four requests and then stops; every
// channel comes out missing and none gets a time.
TEST(DataLoggerRanges, SerialFourthBlockFailedLosesAllAndStops) {
    Registers registers;
    const ReadOutcome outcome = ReadDataLogger(Serial, {100}, registers);
    EXPECT_EQ(outcome.Result, 1);
    EXPECT_EQ(registers.Asked.size(), 4u);
    for (const ChannelUpdate& c : outcome.Channels) {
        EXPECT_EQ(c.Value, Miss);
        EXPECT_FALSE(c.SetTime);
    }
}

// Over TCP all five blocks are asked. Only channels 88 to 151, read from registers 96 to 159, come
// out missing, and every channel is still stamped.
TEST(DataLoggerRanges, TcpFourthBlockFailedLosesOnlyItsChannels) {
    Registers registers;
    const ReadOutcome outcome = ReadDataLogger(Tcp, {100}, registers);
    EXPECT_EQ(outcome.Result, 0);
    EXPECT_EQ(registers.Asked.size(), 5u);
    for (int k = 0; k < 216; ++k) {
        const bool lost = k >= 88 && k <= 151;
        EXPECT_TRUE(outcome.Channels[k].SetTime) << k;
        if (lost)
            EXPECT_EQ(outcome.Channels[k].Value, Miss) << k;
        else
            EXPECT_NE(outcome.Channels[k].Value, Miss) << k;
    }
}

// The first set holds one register from each block, including 200 in the fifth, so every block
// fails. Without 200 the fifth block reads and the result is 0.
TEST(DataLoggerRanges, TcpFailsOnlyWhenEveryBlockFailed) {
    Registers registers;
    EXPECT_EQ(ReadDataLogger(Tcp, {3, 14, 32, 96, 200}, registers).Result, 1);
    EXPECT_EQ(ReadDataLogger(Tcp, {3, 14, 32, 96}, registers).Result, 0);
}

// With ten channels, only the first ten come back. Channel 9 comes from register 14 + 1 = 15, so
// its value is 1015.
TEST(DataLoggerRanges, FewerChannelsThanTheRangesStopAtTheChannels) {
    Registers registers;
    registers.Words = DataLoggerWords();
    const ModelInfo info{"Vireon(Sulmara)", 0, 216, Range(0, 10)};
    const ReadOutcome outcome = RunReadPlan(BuildReadPlan(info, Serial),
                                            [&](const RegisterBlock& b, int16_t* w) { return registers.Read(b, w); });
    ASSERT_EQ(outcome.Channels.size(), 10u);
    EXPECT_EQ(outcome.Channels[9].Value, 1000.0f + 15);
}

// A single TCP plan is checked per model. Serial plans are checked only for the second group of
// models, and none of them pauses.
TEST(ReadPlans, TcpPausesBeforeRequestsExceptTheOneBlockModules) {
    const ModelInfo one{"", 0, 4, {0, 1}};
    for (const char* model : {"Pendix_4C", "Pendix_Connect", "KUV_Climate"}) {
        ModelInfo info = one;
        info.Model = model;
        EXPECT_FALSE(BuildReadPlan(info, Tcp).PauseBeforeRequests) << model;
    }
    for (const char* model : {"W572_KUV", "w573_kuv", "Vireon(Sulmara)", "W572", "W57x_PID", "TesselBLE", "w571"}) {
        ModelInfo info = one;
        info.Model = model;
        EXPECT_TRUE(BuildReadPlan(info, Tcp).PauseBeforeRequests) << model;
        EXPECT_FALSE(BuildReadPlan(info, Serial).PauseBeforeRequests) << model;
    }
}

// The outcome holds five updates, but only the device's two channels are written. Values keeps its
// size of two.
TEST(ReadPlans, StoringSkipsChannelsTheDeviceDoesNotHave) {
    ReadOutcome outcome;
    outcome.Channels.assign(5, ChannelUpdate{true, 3.0f, true});
    CDevice device = DeviceOf(2);
    StoreReadOutcome(device, outcome, Now);
    EXPECT_EQ(device.Values.size(), 2u);
    EXPECT_EQ(device.Values[1][0], 3.0f);
}

}  // namespace
