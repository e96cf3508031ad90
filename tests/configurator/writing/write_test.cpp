// OK and Apply of the configurator against devsim: the registers, values and order each write
// sends, the Abort/Retry/Ignore box, and what stays to be sent after a write that did not finish.

#include "configurator/acquisition_editing.h"
#include "configurator/config_write.h"
#include "configurator/register_reads.h"
#include "devsim_process.h"
#include "platform/cp1252.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "tests/configurator/recorded_progress.h"
#include "write_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace vironde;
using namespace vironde::write_fixture;

// Runs the configurator's OK and Apply handlers against a devsim slave reached through a
// pseudo-terminal assigned to a COM number, then compares the function 6 requests devsim logged
// with expected register and value lists. Before each test the Logger fixture reads and decodes
// the register image into the config, resets the edits to it and clears devsim's log, so only the
// write's own traffic is compared. ScriptedUiScope hands queued answers to message boxes and
// records each box shown, and RecordedProgress records the progress steps. The last test builds
// its writer with no open port, so its programme checks must refuse before anything is sent.
constexpr int Slave = 2;
constexpr int Com = 16;
// The clock every writer here reads unless a test passes its own time function.
const TimeRecord Now{2026, 12, 13, 10, 20, 30, 0};
// The logger's clock as the acquisition write sets it from Now.
const Writes ClockWrites = {{14, 0x1E14}, {15, 0x0A0D}, {16, 0x0C1C}};

// A logger on devsim read as the window's start reads it, and the window's edit and write state.
struct Logger {
    TempHome home;
    // devsim serves slave Slave from the text map of the fixture's Image().
    DevsimProcess sim{DevsimProcess::Options().slave(Slave, MapText(Image()))};
    RtuMaster master;
    LoggerConfig config;
    ConfigEdits edits;
    StringTable texts;
    RecordedProgress progress;
    // The editor and the writer share one config and one edits object, so edits made through
    // channels are what the writer sends and clears.
    ChannelEditor channels{config, edits, texts};
    ConfigWriter writer{config, edits, master, progress, texts, [] { return Now; }};

    Logger()
    {
        // The port is assigned to the pseudo-terminal before it is opened, and the image is read
        // only once the port is open; the fixture expects RtuOpenPort to give false and the read
        // to give RtuNoError.
        EXPECT_TRUE(sim.running()) << sim.error();
        EXPECT_TRUE(PortCatalog().assign(Com, sim.ptyPath()));
        master.Link = {Com, 57600, Slave, 0, 2};
        EXPECT_FALSE(master.RtuOpenPort());
        LoggerRegisters image;
        EXPECT_EQ(ReadRegisterImage(master, image), RtuNoError);
        DecodeRegisterImage(image, config);
        // The edits start from the decoded config, so a test has pending edits only where it makes
        // them.
        edits.Reset(config);
        // Clearing the log drops the startup read, so Sent() holds only the requests the test's
        // write sends.
        sim.clearLog();
    }

    // The function 6 requests devsim received, in order (the read-backs left out).
    Writes Sent() const
    {
        Writes writes;
        // Frames of at least six bytes with function code 6 are kept, with the register taken
        // big-endian from bytes 2 and 3 and the value from bytes 4 and 5; for example 02 06 00 0E
        // 1E 14 gives {14, 0x1E14}.
        for (const auto& f : sim.requests())
            if (f.size() >= 6 && f[1] == 6)
                writes.push_back({f[2] << 8 | f[3], static_cast<uint16_t>(f[4] << 8 | f[5])});
        return writes;
    }
    // Every write to the register fails (its echo is off by one), the others pass.
    bool FailWritesAt(int reg) { return sim.fault(Slave, "wrongvalue") && sim.fault(Slave, "at " + std::to_string(reg)); }
    QString Entry(int n) const { return Cp1252::ToQString(texts.Entry(n)); }
};

// Joins the lists in the order given, keeping any duplicate writes.
Writes Concat(std::initializer_list<Writes> parts)
{
    Writes all;
    for (const Writes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(ConfigWrite, ChannelWriteSendsTheImageInRegisterOrder)
{
    ScriptedUiScope ui;
    Logger logger;
    EditChannels(logger.channels);
    EXPECT_TRUE(logger.edits.ApplyEnabled());
    EXPECT_TRUE(logger.writer.ButtonApplyClick());
    EXPECT_EQ(logger.Sent(), ChannelWrites());
    EXPECT_FALSE(logger.edits.ApplyEnabled());
    EXPECT_TRUE(ui.Calls().empty());
    // The show line's last field is the total of the steps that follow: 8 + 16 + 16 + 8 + sixteen
    // steps of 4 + 2 = 114.
    const std::vector<std::string> steps = {
        "show " + logger.texts.Entry(173) + "|" + logger.texts.Entry(175) + "|114",
        "step 8", "step 16", "step 16", "step 8", "step 4", "step 4", "step 4", "step 4", "step 4", "step 4",
        "step 4", "step 4", "step 4", "step 4", "step 4", "step 4", "step 4", "step 4", "step 4", "step 4",
        "step 2", "close"};
    EXPECT_EQ(logger.progress.steps, steps);
    // The reserved type went back as read, its limits neither checked nor sent.
    EXPECT_EQ(logger.sim.registers(Slave, 19, 1), std::vector<uint16_t>{0x0099});
    EXPECT_EQ(logger.sim.registers(Slave, 64, 2), (std::vector<uint16_t>{static_cast<uint16_t>(-5000), 20000}));
}

TEST(ConfigWrite, AcquisitionWriteForEachStartAndStopMode)
{
    const Writes start = {{42, 0x0000}, {43, 0x080E}, {44, 0x0C1C}};  // 14/12/2026 08:00:00
    const Writes stop = {{45, 0x0000}, {46, 0x090E}, {47, 0x0C1C}};   // 14/12/2026 09:00:00
    const Writes tail = {{50, 0x0001}, {51, 0}, {52, 1}, {53, 1}, {54, 1}};
    // name labels the trace, start and stop go to the config's modes, and number is the programmed
    // count.
    struct Case {
        const char* name;
        int start, stop;
        int32_t number;
        Writes modes;  // register 25 to 179
        bool enabled;  // ends with 49 := 15
    };
    const Case cases[] = {
        {"button start, a count of 70000", 0, 2, 70000, Concat({{{25, 0x04}, {48, 4464}, {179, 1}}}), false},
        {"timed start and stop", 1, 1, 0, Concat({{{25, 0x0A}}, start, stop}), true},
        {"timed start, a count", 1, 2, 10, Concat({{{25, 0x0C}}, start, {{48, 10}, {179, 0}}}), true},
        {"digital input start", 2, 3, 0, {{25, 0x16}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiScope ui;
        Logger logger;
        logger.config.StartMode = c.start;
        logger.config.StopMode = c.stop;
        logger.config.ProgrammedNumber = c.number;
        logger.config.Start = {0, 0, 8, 14, 12, 28};
        logger.config.Stop = {0, 0, 9, 14, 12, 28};
        logger.edits.AcquisitionsModified = true;
        EXPECT_TRUE(logger.writer.ButtonOKClick());
        // Register 49 is written 0 first, then the clock, the mode registers, and the tail; only
        // when the case is enabled does 49 := 15 follow, so a button start ends without it.
        Writes expected = Concat({{{49, 0}}, ClockWrites, c.modes, tail});
        if (c.enabled)
            expected.push_back({49, 15});
        EXPECT_EQ(logger.Sent(), expected);
        EXPECT_EQ(logger.progress.steps.front(), "show " + logger.texts.Entry(173) + "|" + logger.texts.Entry(176) + "|19");
        EXPECT_EQ(logger.progress.steps.back(), "close");
        // A write that finished clears the acquisition edit flag.
        EXPECT_FALSE(logger.edits.AcquisitionsModified);
    }
}

// A write cut short by a thrown error (the PC's clock cannot be read for the logger's) closes its
// progress all the same; what it did not write stays to be sent.
TEST(ConfigWrite, AWriteCutByAThrownErrorClosesItsProgress)
{
    ScriptedUiScope ui;
    Logger logger;
    // This writer replaces the fixture's so that its time function can throw.
    ConfigWriter writer{logger.config, logger.edits, logger.master, logger.progress, logger.texts,
                        [&logger]() -> TimeRecord {
                            // The programme check reads the clock before the progress opens, so it
                            // passes; the first read after the progress is shown throws.
                            if (logger.progress.open)
                                throw std::runtime_error("no clock");
                            return Now;
                        }};
    logger.edits.AcquisitionsModified = true;
    EXPECT_THROW(writer.ButtonOKClick(), std::runtime_error);
    ASSERT_FALSE(logger.progress.steps.empty());
    EXPECT_EQ(logger.progress.steps.back(), "close");
    EXPECT_FALSE(logger.progress.open);
    // The throw leaves the acquisition edit pending, so the next OK sends it again.
    EXPECT_TRUE(logger.edits.AcquisitionsModified);
}

TEST(ConfigWrite, SuggestedIntervalAcceptedOrCancelled)
{
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        ScriptedUiScope ui;
        Logger logger;
        // All channels active, with channels 4 and 5 on type 8 and a wide scale, so that 0.5 s is
        // too short and the writer suggests a longer interval.
        for (ChannelConfig& ch : logger.config.Channels)
            ch.Active = true;
        for (const int c : {3, 4}) {
            logger.config.Channels[static_cast<size_t>(c)].InputType = 8;
            logger.config.Channels[static_cast<size_t>(c)].ScaleLow = -1999;
            logger.config.Channels[static_cast<size_t>(c)].ScaleHigh = 5300;
        }
        logger.config.Interval = {5, 0, 0, 0};  // 0.5 s
        // Reset follows the changes, so the tag of channel 1 is the only edit made; the interval
        // change can come only from the suggestion.
        logger.edits.Reset(logger.config);
        logger.channels.EditTagChange(0, "T1");
        BaseInterval shown;
        logger.writer.Tab.ShowBaseInterval = [&](const BaseInterval& i) { shown = i; };
        ui.AnswerQuestion(accept ? Ui::Answer::Ok : Ui::Answer::Cancel);

        EXPECT_EQ(logger.writer.ButtonApplyClick(), accept);
        const auto calls = ui.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].caption, logger.Entry(48));
        EXPECT_EQ(calls[0].buttons, Ui::Buttons::OkCancel);
        // The question quotes the suggested interval as 00:00:00.7, between entries 182 and 183.
        EXPECT_EQ(calls[0].text, logger.Entry(181) + "\n\n " + logger.Entry(182) + " 00:00:00.7 \n\n " + logger.Entry(183) + "\n");
        const Writes sent = logger.Sent();
        if (accept) {
            EXPECT_EQ(shown.Tenths, 7);
            ASSERT_FALSE(sent.empty());
            // An accepted suggestion sends the channel writes, starting at register 17, and the
            // programme with the new interval, which is found as 0x0700 in register 50.
            EXPECT_EQ(sent.front(), (std::pair<int, uint16_t>{17, 0x80}));
            const auto interval = std::find(sent.begin(), sent.end(), std::pair<int, uint16_t>{50, 0x0700});
            EXPECT_NE(interval, sent.end()) << "the accepted interval is sent with the programme";
            EXPECT_EQ(sent.back(), (std::pair<int, uint16_t>{59, 1}));  // button start: left stopped
            EXPECT_FALSE(logger.edits.ApplyEnabled());
        } else {
            // A cancelled suggestion sends nothing and leaves the interval at 0.5 s and the tag
            // edit pending.
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(logger.config.Interval.Tenths, 5);
            EXPECT_TRUE(logger.edits.ChannelsModified);  // nothing sent, nothing looks sent
            EXPECT_FALSE(logger.edits.AcquisitionsModified);
        }
    }
}

TEST(ConfigWrite, ChannelWriteSkipsTheSuggestionWhileClockOrMemoriesAreMissing)
{
    ScriptedUiScope ui;
    Logger logger;
    // With status word 1 the writer asks no question, even though 0.1 s is too short for the
    // active channels, and sends only the channel image.
    logger.config.StatusWord = 1;
    logger.config.Interval = {1, 0, 0, 0};  // 0.1 s, shorter than three channels need
    EditChannels(logger.channels);
    EXPECT_TRUE(logger.writer.ButtonApplyClick());
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_EQ(logger.Sent(), ChannelWrites());
    EXPECT_FALSE(logger.edits.AcquisitionsModified);
}

TEST(ConfigWrite, IgnoreOnATagSkipsTheRestOfThatTag)
{
    ScriptedUiScope ui;
    Logger logger;
    // Register 93 then fails on every try, so the Ignore answer is used once.
    ASSERT_TRUE(logger.FailWritesAt(93));
    EditChannels(logger.channels);
    ui.AnswerQuestion(Ui::Answer::Ignore);
    EXPECT_TRUE(logger.writer.ButtonApplyClick());

    Writes expected;
    for (const auto& w : ChannelWrites()) {
        // The failing register appears three times, once per try, and 94 and 95, the rest of that
        // tag, never.
        if (w.first == 93)
            expected.insert(expected.end(), 3, w);  // three tries
        if (w.first < 93 || w.first > 95)
            expected.push_back(w);
    }
    EXPECT_EQ(logger.Sent(), expected);
    const auto calls = ui.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, logger.Entry(49));
    EXPECT_EQ(calls[0].icon, Ui::Icon::Warning);
    EXPECT_EQ(calls[0].buttons, Ui::Buttons::AbortRetryIgnore);
    EXPECT_EQ(calls[0].text, logger.Entry(67) + " (" + logger.Entry(87) + ")");
    // Ignore counts the write as done: the channel edits are cleared although the tag was not
    // written.
    EXPECT_FALSE(logger.edits.ChannelsModified);
}

TEST(ConfigWrite, AbortKeepsTheEditsForTheNextApply)
{
    ScriptedUiScope ui;
    Logger logger;
    ASSERT_TRUE(logger.FailWritesAt(20));
    EditChannels(logger.channels);
    ui.AnswerQuestion(Ui::Answer::Abort);
    EXPECT_FALSE(logger.writer.ButtonApplyClick());
    const Writes all = ChannelWrites();
    // The first three writes pass; the fourth, register 20, is tried three times before Abort
    // stops the write with nothing after it.
    Writes expected(all.begin(), all.begin() + 3);
    expected.insert(expected.end(), 3, all[3]);
    EXPECT_EQ(logger.Sent(), expected);
    EXPECT_EQ(ui.Calls().at(0).text, logger.Entry(50) + " 4: " + logger.Entry(59) + " (" + logger.Entry(87) + ")");
    EXPECT_FALSE(logger.progress.open);
    // Abort keeps the channel edits and the Apply button, so the next Apply, once devsim's faults
    // are cleared, sends the whole image again.
    EXPECT_TRUE(logger.edits.ChannelsModified);
    EXPECT_TRUE(logger.edits.ApplyEnabled());

    ASSERT_TRUE(logger.sim.clearFaults(Slave));
    logger.sim.clearLog();
    EXPECT_TRUE(logger.writer.ButtonApplyClick());
    EXPECT_EQ(logger.Sent(), all);
    EXPECT_FALSE(logger.edits.ApplyEnabled());
}

TEST(ConfigWrite, RetryOnTheClockReadsThePcAgainFromRegister14)
{
    ScriptedUiScope ui;
    Logger logger;
    // Counts clock reads so each read returns Now one second later than the one before.
    int reads = 0;
    ConfigWriter writer{logger.config, logger.edits, logger.master, logger.progress, logger.texts, [&] {
                            TimeRecord t = Now;
                            t.Second += reads++;
                            return t;
                        }};
    ASSERT_TRUE(logger.FailWritesAt(15));
    ui.AnswerQuestion(Ui::Answer::Retry);
    ui.AnswerQuestion(Ui::Answer::Abort);
    logger.edits.AcquisitionsModified = true;
    EXPECT_FALSE(writer.ButtonOKClick());
    // The check of the programme read the clock once, each pass over the clock once more.
    const Writes expected = {{49, 0}, {14, 0x1F14}, {15, 0x0A0D}, {15, 0x0A0D}, {15, 0x0A0D},
                             {14, 0x2014}, {15, 0x0A0D}, {15, 0x0A0D}, {15, 0x0A0D}};
    EXPECT_EQ(logger.Sent(), expected);
    EXPECT_EQ(ui.Calls().at(0).text, logger.Entry(126));
    // OK returns false after Abort, and the acquisition edit stays pending.
    EXPECT_TRUE(logger.edits.AcquisitionsModified);  // OK keeps the window open
}

TEST(ConfigWrite, OutOfRangeNumbersAreRefusedWholeNotCutTo16Bits)
{
    struct Case {
        const char* name;
        Limit limit;
        // With one decimal, "7000.0" is 70000, which cut to 16 bits would have been sent as 70000
        // − 65536 = 4464.
        const char* typed;  // on channel 2, one decimal
        int entry;
    };
    const Case cases[] = {
        {"scale high of 70000", Limit::ScaleHigh, "7000.0", 54},
        {"scale low of -70000", Limit::ScaleLow, "-7000.0", 53},
        {"set point of 70000 with its alarm on", Limit::SetPoint1, "7000.0", 56},
        {"a scale low above the high one", Limit::ScaleLow, "600.0", 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiScope ui;
        Logger logger;
        // Index 1 selects channel 2, the channel the refusal message names.
        logger.channels.RadioSelChClick(1);
        logger.channels.LimitChange(c.limit, c.typed);
        // Clearing the recorded boxes keeps any box raised by the edit itself out of the count, so
        // only OK's message is checked.
        ui.Clear();
        EXPECT_FALSE(logger.writer.ButtonOKClick());  // the window stays open
        EXPECT_TRUE(logger.Sent().empty());
        const auto calls = ui.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].caption, logger.Entry(48));
        EXPECT_EQ(calls[0].text, logger.Entry(50) + " 2: " + logger.Entry(c.entry) + "!");
        EXPECT_TRUE(logger.edits.ChannelsModified);
        EXPECT_TRUE(logger.edits.ApplyEnabled());
    }
}

}  // namespace

namespace {

TEST(ConfigWrite, ProgrammeRulesRefuseWithTheFirstFailingMessage)
{
    struct Case {
        const char* name;
        // change applies the case's fault to a config that otherwise passes, entry is the text
        // table entry expected in the message, and extra is what follows it.
        std::function<void(LoggerConfig&)> change;
        int entry;
        std::string extra;  // after the text
    };
    // A timed start and stop one hour apart on the same date, the base the date and memory cases
    // change.
    const auto timed = [](LoggerConfig& c) {
        c.StartMode = 1;
        c.StopMode = 1;
        c.Start = {0, 0, 8, 14, 12, 28};
        c.Stop = {0, 0, 9, 14, 12, 28};
    };
    const Case cases[] = {
        {"a year that is none of the list's items", [&](LoggerConfig& c) { timed(c); c.Start.YearIndex = 0xFF; }, 106, ""},
        {"a stop second of 60", [&](LoggerConfig& c) { timed(c); c.Stop.Second = 60; }, 111, ""},
        {"a stop before the start", [&](LoggerConfig& c) { timed(c); c.Stop.Hour = 7; }, 113, ""},
        {"three years at 0.3 s: past the memory", [&](LoggerConfig& c) {
             timed(c);
             c.Stop.YearIndex = 31;
             c.Interval = {3, 0, 0, 0};
         }, 114, ""},
        {"a count of 0", [](LoggerConfig& c) { c.StopMode = 2; c.ProgrammedNumber = 0; }, 115, ""},
        {"a count past the memory", [](LoggerConfig& c) { c.StopMode = 2; c.ProgrammedNumber = 100000; }, 116, " 98869"},
        {"an interval of 24 hours", [](LoggerConfig& c) { c.Interval.Hours = 24; }, 117, ""},
        {"an inactive channel's multiplier of 0", [](LoggerConfig& c) { c.Channels[7].Multiplier = 0; }, 122, " 8"},
        {"no active channel of multiplier 1", [](LoggerConfig& c) {
             for (ChannelConfig& ch : c.Channels)
                 ch.Multiplier = 2;
         }, 123, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiScope ui;
        LoggerConfig config;
        // Each case starts from a fresh config decoded from the fixture image, with an interval of
        // {0, 1, 0, 0}.
        DecodeRegisterImage(Image(), config);
        config.Interval = {0, 1, 0, 0};
        c.change(config);
        ConfigEdits edits;
        edits.AcquisitionsModified = true;
        const StringTable texts;
        RtuMaster master;  // no port: nothing may be sent
        RecordedProgress progress;
        ConfigWriter writer(config, edits, master, progress, texts, [] { return Now; });
        int64_t shownNumber = -1;
        writer.Tab.ShowStopNumber = [&](int64_t m) { shownNumber = m; };
        EXPECT_FALSE(writer.ButtonOKClick());
        // A refusal comes before the progress opens, so no step is recorded.
        EXPECT_TRUE(progress.steps.empty());
        const auto messages = ui.MessageTexts();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], Cp1252::ToQString(texts.Entry(c.entry) + c.extra));
        EXPECT_TRUE(edits.AcquisitionsModified);
        // The stop number field is written only in the count-past-memory case; in every other case
        // it keeps -1.
        EXPECT_EQ(shownNumber, c.entry == 116 ? 98869 : -1);
    }
}

}  // namespace
