// The acquisition summary of the "Aquisições" tab and the memory sharing behind it.

#include "configurator/acquisition_math.h"
#include "main/device/advanced_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace vironde;

// A fixed clock, so the date-time label is known: it reads "13/12/2026  09:05:07", with two
// spaces.
const TimeRecord Now{2026, 12, 13, 9, 5, 7, 0};

// Channels 1 and 2 active with the given multipliers, base interval 1 s.
LoggerConfig TwoChannels(int16_t m1, int16_t m2, int32_t memory)
{
    LoggerConfig config;
    config.Channels[0].Active = config.Channels[1].Active = true;
    config.Channels[0].Multiplier = m1;
    config.Channels[1].Multiplier = m2;
    // This channel is inactive, so its 0 shows whether the update raises zero multipliers to 1
    // only on active channels.
    config.Channels[5].Multiplier = 0;  // inactive: left alone
    config.MemorySize = memory;
    // One second, the same as BaseInterval {0, 1, 0, 0} in the duration tests.
    config.Interval = {0, 1, 0, 0};
    return config;
}

struct Labels {
    std::string log, interv, expected;
};

Labels Summary(LoggerConfig& config, const ProgrammeChoice& choice)
{
    AcquisitionSummary labels;
    // The preset texts show which labels the update leaves alone: with no stop chosen, all three
    // still read "before".
    labels.ProgLog = labels.ProgInterv = labels.ExpectedTime = std::string("before");
    UpdateAcquisitionSummary(config, choice, Now, labels);
    // The clock and memory labels are checked on every call, whatever the choice.
    EXPECT_EQ(labels.DateTimeActual, "13/12/2026  09:05:07");
    EXPECT_EQ(labels.MemAvail, std::to_string(config.MemorySize));
    return {*labels.ProgLog, *labels.ProgInterv, *labels.ExpectedTime};
}

ProgrammeChoice Choice(std::initializer_list<bool ProgrammeChoice::*> checked, std::string number = {})
{
    ProgrammeChoice choice;
    // Sets each listed radio-button member through its member pointer; the rest keep
    // ProgrammeChoice's defaults.
    for (bool ProgrammeChoice::*button : checked)
        choice.*button = true;
    choice.StopNumberText = std::move(number);
    return choice;
}

using C = ProgrammeChoice;

TEST(AcquisitionSummary, EachRowOfTheTable)
{
    struct Case {
        const char* name;
        ProgrammeChoice choice;
        Labels labels;
    };
    // With multipliers 1 and 2 and 1000 of memory, stopping after 3601 logs 3601 plus 3601/2 =
    // 1800, for 5401 in all. That takes 3600 one-second steps, 01:00:00.0. A full memory gives
    // shares of 666 and 333, 999 in all, with 665 s from the first to the last of 666, 00:11:05.0.
    // An empty number gives 0 and an empty count. A start by input with a full memory, a button
    // start with a stop time, and overwriting all have no known count and show "---".
    const Case cases[] = {
        {"by number", Choice({&C::StartRemote, &C::StopNbr}, "3601"), {"5401", "3601", "01:00:00.0"}},
        {"by number 1", Choice({&C::StartTime, &C::StopNbr}, "1"), {"1", "1", "00:00:01.0"}},
        {"by number, empty", Choice({&C::StopNbr}, ""), {"0", "", "00:00:01.0"}},
        {"between equal times", Choice({&C::StartTime, &C::StopTime}), {"1", "1", "00:00:01.0"}},
        {"memory full", Choice({&C::StartRemote, &C::StopFull}), {"999", "666", "00:11:05.0"}},
        {"memory full, started by input", Choice({&C::StartEvent, &C::StopFull}), {"---", "---", "---"}},
        {"button and stop time", Choice({&C::StartRemote, &C::StopTime}), {"---", "---", "---"}},
        {"overwriting", Choice({&C::StartTime, &C::StopWrap}), {"---", "---", "---"}},
        {"no stop chosen", Choice({&C::StartTime}), {"before", "before", "before"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerConfig config = TwoChannels(1, 2, 1000);
        // Start and stop are equal, so the "between equal times" row counts its single
        // acquisition.
        config.Start = config.Stop = {0, 30, 8, 1, 6, 28};
        const Labels labels = Summary(config, c.choice);
        EXPECT_EQ(labels.log, c.labels.log);
        EXPECT_EQ(labels.interv, c.labels.interv);
        EXPECT_EQ(labels.expected, c.labels.expected);
    }
}

TEST(AcquisitionSummary, StopBeforeStartCountsNothing)
{
    LoggerConfig config = TwoChannels(1, 1, 1000);
    config.Start = {0, 30, 8, 1, 6, 28};
    // Stop has 59 against 0 in the first field but 29 against 30 in the second. The expected "0"
    // shows that the second field outranks the first, so the stop lies before the start.
    config.Stop = {59, 29, 8, 1, 6, 28};
    EXPECT_EQ(Summary(config, Choice({&C::StartTime, &C::StopTime})).interv, "0");
}

TEST(AcquisitionSummary, ZeroMultiplierBecomesOneInTheImage)
{
    LoggerConfig config = TwoChannels(0, 4, 1000);
    // Stopping after 8, channel 1's multiplier of 0 counts as 1 and logs 8, and channel 2, with
    // multiplier 4, logs 2, giving 10. The raised multiplier is written back into the config.
    EXPECT_EQ(Summary(config, Choice({&C::StopNbr}, "8")).log, "10");
    EXPECT_EQ(config.Channels[0].Multiplier, 1);
    EXPECT_EQ(config.Channels[5].Multiplier, 0);
}

TEST(AcquisitionSummary, NotANumberKeepsTheLabelsAfterClockAndMemory)
{
    LoggerConfig config = TwoChannels(1, 2, 1000);
    AcquisitionSummary labels;
    labels.ProgLog = std::string("kept");
    // The number fails only after the clock and memory labels are written, so those hold new texts
    // while ProgLog still reads "kept".
    EXPECT_THROW(UpdateAcquisitionSummary(config, Choice({&C::StopNbr}, "12x"), Now, labels), FieldConversionError);
    EXPECT_EQ(labels.DateTimeActual, "13/12/2026  09:05:07");
    EXPECT_EQ(labels.MemAvail, "1000");
    EXPECT_EQ(labels.ProgLog, "kept");
}

TEST(AcquisitionSummary, CountsBeyond32BitsAtTheLargestMemory)
{
    LoggerConfig config;
    for (ChannelConfig& ch : config.Channels) {
        ch.Active = true;
        ch.Multiplier = 1;
    }
    config.MemorySize = 2147483647;
    config.Interval = {1, 0, 0, 0};
    // All 8 channels log 2147483647 each, 17179869176 in all, which is past 32 bits.
    EXPECT_EQ(Summary(config, Choice({&C::StopNbr}, "2147483647")).log, "17179869176");
    const Labels full = Summary(config, Choice({&C::StopFull}));
    // A full memory splits 2147483647 over 8 equal channels: 268435455 each after the cut,
    // 2147483640 in all.
    EXPECT_EQ(full.interv, "268435455");
    EXPECT_EQ(full.log, "2147483640");
    EXPECT_EQ(MaxChannelIntervals(config), 268435455);
}

TEST(ShareMemory, SharesByMultiplier)
{
    struct Case {
        std::vector<int16_t> multipliers;  // of channels 1.. (all active)
        int32_t memory;
        std::vector<int64_t> shares;
    };
    // Shares follow the inverse of the multiplier. With 1 and 2, 1000 splits as 2/3 and 1/3, cut
    // to 666 and 333. A multiplier of 0 weighs as 1. With 2, 2 and -1, the weights 1/2 + 1/2 - 1
    // add to 0, and no channel gets a share.
    const Case cases[] = {
        {{1, 2}, 1000, {666, 333}},
        {{1, 1}, 1000, {500, 500}},
        {{3}, 100, {100}},
        {{1, 0}, 1000, {500, 500}},
        // A negative multiplier (refused by the write) whose weight cancels the others: no share.
        {{2, 2, -1}, 1000, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        LoggerConfig config;
        config.MemorySize = c.memory;
        int64_t sum = 0;
        for (size_t i = 0; i < c.multipliers.size(); ++i) {
            config.Channels[i].Active = true;
            config.Channels[i].Multiplier = c.multipliers[i];
        }
        for (int64_t s : c.shares)
            sum += s;
        // ShareMemory returns the sum of the shares it writes. Channel 8, never active here, keeps
        // 0.
        EXPECT_EQ(ShareMemory(config), sum);
        for (size_t i = 0; i < c.shares.size(); ++i)
            EXPECT_EQ(config.Channels[i].Share, c.shares[i]) << i;
        EXPECT_EQ(config.Channels[7].Share, 0);
    }
}

TEST(ChoiceOfImage, RadioButtonsOfTheModes)
{
    struct Case {
        int start, stop;
        bool overwrite;
        int16_t firmware;
        bool remote, time, event, stopTime, nbr, full, wrap;
    };
    // Start modes 0, 1 and 2 pick the button, the time and the input. Without overwrite, stop
    // modes 0, 1 and 2 pick full, time and number. With overwrite and firmware 150, stop 0 picks
    // wrap but stop 3 picks full. Start 3 and stop 3 at firmware 200 pick no start button and
    // wrap. Every row shows ProgrammedNumber as the number text.
    const Case cases[] = {
        {0, 0, false, 220, true, false, false, false, false, true, false},
        {1, 1, false, 220, false, true, false, true, false, false, false},
        {2, 2, false, 220, false, false, true, false, true, false, false},
        {0, 0, true, 150, true, false, false, false, false, false, true},
        {0, 3, true, 150, true, false, false, false, false, true, false},
        {3, 3, true, 200, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        LoggerConfig config;
        config.StartMode = c.start;
        config.StopMode = c.stop;
        config.Overwrite = c.overwrite;
        config.Firmware = c.firmware;
        config.ProgrammedNumber = 70000;
        const ProgrammeChoice choice = ChoiceOfImage(config);
        EXPECT_EQ(choice.StartRemote, c.remote);
        EXPECT_EQ(choice.StartTime, c.time);
        EXPECT_EQ(choice.StartEvent, c.event);
        EXPECT_EQ(choice.StopTime, c.stopTime);
        EXPECT_EQ(choice.StopNbr, c.nbr);
        EXPECT_EQ(choice.StopFull, c.full);
        EXPECT_EQ(choice.StopWrap, c.wrap);
        EXPECT_EQ(choice.StopNumberText, "70000");
    }
}

}  // namespace

namespace {

TEST(ProgrammedAcquisitions, EachCaseOfTheDialog)
{
    using Counts = std::vector<std::optional<int64_t>>;
    struct Case {
        const char* name;
        ProgrammeChoice choice;
        std::optional<Counts> channels;  // channels 1..3, then the total
    };
    // With memory 1001 and multipliers 1 and 3, stopping after 1000 gives 1000 and 1000/3 = 333. A
    // full memory weighs 1 against 1/3, so 1001 × 3/4 and 1001/4 are cut to 750 and 250. Channel 3
    // is inactive and has no count. A start by input still counts here, unlike the summary's "---"
    // for an input start with a full memory. With no stop choice, nothing is returned.
    const Case cases[] = {
        {"stop after 1000", Choice({&C::StartRemote, &C::StopNbr}, "1000"), Counts{1000, 333, std::nullopt, 1333}},
        {"stop before start", Choice({&C::StartTime, &C::StopTime}), Counts{0, 0, std::nullopt, 0}},
        {"memory full", Choice({&C::StartRemote, &C::StopFull}), Counts{750, 250, std::nullopt, 1000}},
        {"button and stop time", Choice({&C::StartRemote, &C::StopTime}), Counts{std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"started by input", Choice({&C::StartEvent, &C::StopNbr}, "5"), Counts{5, 1, std::nullopt, 6}},
        {"started by input, memory full", Choice({&C::StartEvent, &C::StopFull}), Counts{750, 250, std::nullopt, 1000}},
        {"overwriting", Choice({&C::StopWrap}), Counts{std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"nothing decides", Choice({&C::StartTime}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerConfig config = TwoChannels(1, 3, 1001);
        config.Start = {0, 30, 8, 1, 6, 28};
        // Stop lies one step before Start in the second field, which gives the zeros of the "stop
        // before start" row.
        config.Stop = {0, 29, 8, 1, 6, 28};
        const auto counts = ProgrammedAcquisitions(config, c.choice);
        ASSERT_EQ(counts.has_value(), c.channels.has_value());
        if (!counts)
            continue;
        EXPECT_EQ((Counts{counts->Channels[0], counts->Channels[1], counts->Channels[2], counts->Total}), *c.channels);
    }
    LoggerConfig zero = TwoChannels(0, 3, 1000);
    // A zero multiplier is raised to 1 here as well, and a non-number throws.
    EXPECT_EQ(ProgrammedAcquisitions(zero, Choice({&C::StopNbr}, "9"))->Channels[0], 9);
    EXPECT_EQ(zero.Channels[0].Multiplier, 1);
    EXPECT_THROW(ProgrammedAcquisitions(zero, Choice({&C::StopNbr}, "9a")), FieldConversionError);
}

}  // namespace

namespace {

// The list runs from 1998 to twenty years past the given year: for 2026, 2046 - 1998 + 1 = 49.
TEST(YearList, ReachesTwentyYearsPastThePcsYear)
{
    EXPECT_EQ(YearListCount(2009), 32);  // 1998..2029 as ever
    EXPECT_EQ(YearListCount(2026), 49);  // up to 2046
    EXPECT_EQ(YearListCount(2040), 63);  // up to 2060
}

}  // namespace
