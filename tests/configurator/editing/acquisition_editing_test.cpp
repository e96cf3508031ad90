// The handlers of the "Aquisições" tab: the couplings of start and stop modes, the multipliers.

#include "configurator/acquisition_editing.h"
#include "configurator/fixed_point.h"
#include "main/device/advanced_settings.h"
#include "platform/cp1252.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;

const TimeRecord Now{2026, 12, 13, 10, 20, 59, 0};

// The members are declared before the editor and C++ constructs members in declaration order, so
// the editor's initialiser binds to a config, edits and texts that already exist; its clock lambda
// always answers Now.
struct Tab {
    LoggerConfig config;
    ConfigEdits edits;
    StringTable texts;
    AcquisitionEditor editor{config, edits, texts, [] { return Now; }};

    // Two active channels of multiplier 1, 1 s base interval, memory of 1000 acquisitions.
    Tab(int firmware, int start, int stop, bool overwrite)
    {
        config.Firmware = static_cast<int16_t>(firmware);
        config.Channels[0].Active = config.Channels[1].Active = true;
        for (ChannelConfig& ch : config.Channels)
            ch.Multiplier = 1;
        config.MemorySize = 1000;
        config.Interval = {0, 1, 0, 0};
        config.StartMode = start;
        config.StopMode = stop;
        config.Overwrite = overwrite;
        // 77 differs from the 500 that the cases take as M with this memory and two active
        // channels, so a case expecting 77 shows that its handler wrote no count.
        config.ProgrammedNumber = 77;
        // The baseline is taken after every field is set, so AcquisitionsModified later reflects
        // only what the handler under test changed; the editor is reset after it so it reads these
        // start and stop modes.
        edits.Reset(config);
        editor.Reset();
    }
};

enum Radio { Full, Wrap, Nbr, Time };

// The flags are tested in the order Full, Wrap, Nbr; the first one set wins, and Time is the
// answer when none is set.
Radio StopRadio(const ProgrammeChoice& c)
{
    return c.StopFull ? Full : c.StopWrap ? Wrap : c.StopNbr ? Nbr : Time;
}

TEST(AcquisitionEditing, StartAndStopModeCouplings)
{
    struct Case {
        const char* name;
        int firmware, start, stop;
        bool overwrite;
        // A pointer to the handler under test, called through .* on the case's own editor.
        void (AcquisitionEditor::*click)();
        int startAfter, stopAfter;
        bool overwriteAfter;
        Radio radio;
        // 77 means the handler left the count alone; 500 means it wrote M.
        int32_t number;  // programmed number after (M = 500 here)
        bool stopControls, wrapEnabled;
    };
    // The cases trace one rule: a digital start (mode 2) makes the stop 3 and disables the stop
    // controls. Below firmware 200 it also drops overwrite and disables wrap; from 200 on it keeps
    // overwrite. For example, firmware 199, start 0, stop 0 and overwrite true, after
    // RadioStartEventClick, give start 2, stop 3, overwrite false and the Full radio.
    const Case cases[] = {
        {"digital start below 200 forces memory full", 199, 0, 2, false, &AcquisitionEditor::RadioStartEventClick, 2, 3, false, Full, 77, false, false},
        {"digital start below 200, overwrite dropped", 199, 0, 0, true, &AcquisitionEditor::RadioStartEventClick, 2, 3, false, Full, 77, false, false},
        {"digital start on 200 keeps overwrite", 200, 0, 0, true, &AcquisitionEditor::RadioStartEventClick, 2, 3, true, Wrap, 77, false, true},
        {"digital start on 200 from a count", 200, 1, 2, false, &AcquisitionEditor::RadioStartEventClick, 2, 3, false, Full, 77, false, true},
        // "Memória cheia" stays checked, and it is the memory-full stop that is written, not a count.
        {"back to a timed start: memory full", 200, 2, 3, false, &AcquisitionEditor::RadioStartTimeClick, 1, 0, false, Full, 500, true, true},
        {"back to the button: memory full", 199, 2, 3, false, &AcquisitionEditor::RadioStartRemoteClick, 0, 0, false, Full, 500, true, true},
        {"back to the button from overwrite: memory full", 200, 2, 3, true, &AcquisitionEditor::RadioStartRemoteClick, 0, 0, false, Full, 500, true, true},
        {"overwrite with a digital start below 200", 199, 2, 3, false, &AcquisitionEditor::RadioStopWrapClick, 2, 3, false, Full, 77, false, false},
        {"overwrite with a digital start on 200", 200, 2, 3, false, &AcquisitionEditor::RadioStopWrapClick, 2, 3, true, Wrap, 77, false, true},
        {"overwrite with a button start", 199, 0, 1, false, &AcquisitionEditor::RadioStopWrapClick, 0, 0, true, Wrap, 77, true, true},
        {"memory full with a button start is M", 199, 0, 1, false, &AcquisitionEditor::RadioStopFullClick, 0, 0, false, Full, 500, true, true},
    };
    // Each case builds its own UI scope and Tab, so no state from an earlier case can carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiScope ui;
        Tab tab(c.firmware, c.start, c.stop, c.overwrite);
        (tab.editor.*c.click)();
        EXPECT_EQ(tab.config.StartMode, c.startAfter);
        EXPECT_EQ(tab.config.StopMode, c.stopAfter);
        EXPECT_EQ(tab.config.Overwrite, c.overwriteAfter);
        EXPECT_EQ(StopRadio(tab.editor.Choice()), c.radio);
        EXPECT_EQ(tab.config.ProgrammedNumber, c.number);
        EXPECT_EQ(tab.editor.StopControlsEnabled(), c.stopControls);
        EXPECT_EQ(tab.editor.StopWrapEnabled(), c.wrapEnabled);
        // Every handler in the table counts as an edit, even one that leaves the modes as they
        // were.
        EXPECT_TRUE(tab.edits.AcquisitionsModified);
    }
}

// The fields a handler fills are told to the window, which shows them for the write to read.
bool operator==(const AcquisitionEditor::FilledFields& a, const AcquisitionEditor::FilledFields& b)
{
    // All three flags must match; this lets TakeFilledFields results be compared with == inside
    // EXPECT_TRUE.
    return a.Start == b.Start && a.Stop == b.Stop && a.StopNumber == b.StopNumber;
}

TEST(AcquisitionEditing, TimedStartAndStopFollowThePcClock)
{
    using Filled = AcquisitionEditor::FilledFields;
    ScriptedUiScope ui;
    Tab tab(200, 0, 0, false);
    tab.editor.RadioStartTimeClick();
    // The start comes from the injected clock: second 59 and hour 10 from Now, and the year is
    // stored as an index from 1998, here 28.
    EXPECT_EQ(tab.config.Start.Second, 59);
    EXPECT_EQ(tab.config.Start.Hour, 10);
    EXPECT_EQ(tab.config.Start.YearIndex, 2026 - 1998);
    EXPECT_FALSE(tab.editor.StartRemoteButtonEnabled());
    EXPECT_TRUE(tab.editor.TakeFilledFields() == (Filled{true, false, false}));
    // Taking the filled fields empties them, so a second take right away reports nothing.
    EXPECT_TRUE(tab.editor.TakeFilledFields() == Filled{});
    tab.editor.RadioStopTimeClick();
    // Second 59 plus one is expected as 60 with the minute still 20; nothing carries into the
    // minute.
    EXPECT_EQ(tab.config.Stop.Second, 60);  // refused by the write, not here
    EXPECT_EQ(tab.config.Stop.Minute, 20);
    EXPECT_TRUE(tab.editor.TakeFilledFields() == (Filled{false, true, false}));
    tab.editor.RadioStartRemoteClick();
    // Going back to the remote start fills no field.
    EXPECT_TRUE(tab.editor.TakeFilledFields() == Filled{});
}

TEST(AcquisitionEditing, CountFieldTakesMWhenEmptyAndTheSummaryFollows)
{
    ScriptedUiScope ui;
    Tab tab(200, 0, 0, false);
    // The count is emptied first so that choosing "Parar após" has to supply M itself.
    tab.editor.FieldChange(AcqField::StopNumber, "");
    tab.editor.RadioStopNbrClick();
    EXPECT_EQ(tab.editor.Choice().StopNumberText, "500");
    EXPECT_EQ(tab.config.ProgrammedNumber, 500);
    EXPECT_TRUE(tab.editor.TakeFilledFields().StopNumber);
    EXPECT_EQ(tab.editor.Summary().ProgInterv, std::optional<std::string>("500"));
    tab.editor.FieldChange(AcqField::StopNumber, "20");
    EXPECT_EQ(tab.editor.Summary().ProgInterv, std::optional<std::string>("20"));
    tab.editor.RadioStopFullClick();
    // Here the field already holds "20", so the click keeps it, reports no filled count and writes
    // 20.
    tab.editor.RadioStopNbrClick();  // a count already there stays
    EXPECT_FALSE(tab.editor.TakeFilledFields().StopNumber);
    EXPECT_EQ(tab.editor.Choice().StopNumberText, "20");
    EXPECT_EQ(tab.config.ProgrammedNumber, 20);
    // An empty interval field is ignored instead of being read as zero.
    tab.editor.FieldChange(AcqField::IntervalTenths, "");  // empty: field unchanged
    tab.editor.FieldChange(AcqField::IntervalSeconds, "5");
    EXPECT_EQ(tab.config.Interval.Seconds, 5);
    EXPECT_THROW(tab.editor.FieldChange(AcqField::IntervalMinutes, "x1"), FieldConversionError);
    // The failed conversion throws before anything is stored, so the minutes keep their earlier 0.
    EXPECT_EQ(tab.config.Interval.Minutes, 0);
}

// A start mode chosen after the digital input's: the tab reads "Memória cheia" and the memory-full
// stop is what the image holds whatever the multipliers become, and a count is written only once
// "Parar após" shows one.
TEST(AcquisitionEditing, MemoryFullAfterADigitalStartIsNoFrozenCount)
{
    // Both non-digital start handlers must behave alike, so one loop runs over their member
    // pointers.
    for (auto click : {&AcquisitionEditor::RadioStartTimeClick, &AcquisitionEditor::RadioStartRemoteClick}) {
        ScriptedUiScope ui;
        // Firmware 230 with start 2 and stop 3 opens the tab on a digital start with memory full.
        Tab tab(230, 2, 3, false);
        ASSERT_TRUE(tab.editor.Choice().StopFull);
        (tab.editor.*click)();
        // Doubling channel 1's multiplier changes what M comes to; the summary must follow it
        // instead of a count frozen at the click.
        tab.editor.EditMultChange(1, "2", [](const std::string&) {});
        EXPECT_TRUE(tab.editor.Choice().StopFull);
        EXPECT_EQ(tab.config.StopMode, 0);
        EXPECT_FALSE(tab.config.Overwrite);
        EXPECT_EQ(tab.editor.Summary().ProgInterv, std::optional<std::string>(IntToText(MaxChannelIntervals(tab.config))));
        tab.editor.RadioStopNbrClick();
        EXPECT_EQ(tab.config.StopMode, 2);
        // Only now is a count written, taken from the text the field shows.
        EXPECT_EQ(tab.config.ProgrammedNumber, ParseCountField(tab.editor.Choice().StopNumberText));
    }
}

// A year list's item chosen again is no edit; another item is.
TEST(AcquisitionEditing, TheSameYearChosenAgainChangesNothing)
{
    ScriptedUiScope ui;
    Tab tab(200, 1, 1, false);
    tab.config.Start.YearIndex = tab.config.Stop.YearIndex = 28;
    // The baseline is taken again after the year indices are set, so 28 is the unedited value.
    tab.edits.Reset(tab.config);
    tab.editor.ComboStartYrChange(28);
    tab.editor.ComboStopYrChange(28);
    EXPECT_FALSE(tab.edits.AcquisitionsModified);
    tab.editor.ComboStopYrChange(29);
    EXPECT_TRUE(tab.edits.AcquisitionsModified);
    EXPECT_EQ(tab.config.Stop.YearIndex, 29);
}

TEST(AcquisitionEditing, MultipliersAreCorrectedAtOnce)
{
    struct Case {
        const char* typed;
        int16_t stored;
        bool corrected;
    };
    // Empty, 0 and 300 are replaced by 1 and reported as corrected; 200 and -4 are stored as
    // typed.
    const Case cases[] = {{"", 1, true}, {"0", 1, true}, {"300", 1, true}, {"200", 200, false}, {"-4", -4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedUiScope ui;
        Tab tab(200, 0, 0, false);
        // The edit reads 1 before the box says why.
        std::vector<std::pair<std::string, size_t>> shown;  // text, boxes shown before it
        const bool corrected =
            tab.editor.EditMultChange(1, c.typed, [&](const std::string& text) { shown.emplace_back(text, ui.Calls().size()); });
        EXPECT_EQ(tab.config.Channels[1].Multiplier, c.stored);
        EXPECT_EQ(corrected, c.corrected);
        const auto calls = ui.Calls();
        // A box is raised exactly when the value is corrected, and never more than one.
        ASSERT_EQ(calls.size(), c.corrected ? 1u : 0u);
        if (c.corrected) {
            EXPECT_EQ(shown, (std::vector<std::pair<std::string, size_t>>{{"1", 0}}));
            EXPECT_EQ(calls[0].caption, Cp1252::ToQString(tab.texts.Entry(49)));
            EXPECT_EQ(calls[0].text, Cp1252::ToQString(tab.texts.Entry(100)));
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
    ScriptedUiScope ui;
    Tab tab(200, 0, 0, false);
    // The multiplier is set to 0 directly so the exit handler meets a stored value that needs
    // correcting.
    tab.config.Channels[3].Multiplier = 0;
    std::vector<std::string> shown;
    const auto show = [&](const std::string& text) { shown.push_back(text); };
    tab.editor.EditMultExit(3, "7", show);
    EXPECT_TRUE(shown.empty());
    tab.editor.EditMultExit(3, "0", show);
    // On leaving the edit, "0" is corrected to 1 and shown, but unlike EditMultChange no box is
    // raised.
    EXPECT_EQ(shown, std::vector<std::string>{"1"});
    EXPECT_EQ(tab.config.Channels[3].Multiplier, 1);
    EXPECT_TRUE(ui.Calls().empty());
}

}  // namespace
