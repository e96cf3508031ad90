// The first reading of the logger when the configurator's window is shown, against devsim.

#include "configurator/first_reading.h"
#include "devsim_process.h"
#include "platform/cp1252.h"
#include "platform/port_catalog.h"
#include "tests/configurator/recorded_progress.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vironde;

// Address of the simulated logger, and COM15 is the port the cases map to it.
constexpr int Slave = 2;
constexpr int Com = 15;

struct Case {
    const char* name;
    int identity;
    const char* fault;   // devsim fault, or nothing
    bool portMapped;
    StartMode mode;
    Ui::Icon icon;       // of the one message, when there is one
    int entry;           // its text, 0 for no message
    // Calls recorded by RecordedProgress, in order; "at N" is a progress value.
    std::vector<std::string> steps;
};

TEST(FirstReading, EachOutcomeOfTheStart)
{
    const StringTable texts;
    // The progress window opens with entries 173 and 174 as its texts and 100 as its end.
    const std::string show = "show " + texts.Entry(173) + "|" + texts.Entry(174) + "|100";
    // Identity 32 gives all tabs and no message; 31 gives comm-only with warning entry 45 under
    // caption 48; silence gives entry 45 with no icon and no progress values; an unmapped port
    // gives entry 44 and never opens the progress window.
    const Case cases[] = {
        {"the classic logger", 32, nullptr, true, StartMode::AllTabs, Ui::Icon::None, 0, {show, "at 60", "at 100", "close"}},
        {"another model", 31, nullptr, true, StartMode::CommOnly, Ui::Icon::Warning, 45, {show, "at 60", "at 100", "close"}},
        {"silence", 32, "silence", true, StartMode::CommOnly, Ui::Icon::None, 45, {show, "close"}},
        {"no port", 32, nullptr, false, StartMode::CommOnly, Ui::Icon::None, 44, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        ScriptedUiScope ui;
        // Register 76 holds 0x4142, which the cases without a message expect to see as the title
        // "AB".
        DevsimProcess sim(DevsimProcess::Options().slave(Slave, "200 " + std::to_string(c.identity) + "\n76 0x4142\n"));
        ASSERT_TRUE(sim.running()) << sim.error();
        if (c.portMapped) {
            // Left unmapped, COM15 leads nowhere, so no request reaches the simulator.
            ASSERT_TRUE(PortCatalog().assign(Com, sim.ptyPath()));
        }
        if (c.fault) {
            ASSERT_TRUE(sim.fault(Slave, c.fault));
        }
        RtuMaster master;
        master.Link = {Com, 57600, Slave, 0, 2};
        RecordedProgress progress;
        LoggerConfig config;
        FirmwareView view;
        EXPECT_EQ(ReadLoggerAtStart(master, texts, progress, config, view), c.mode);
        EXPECT_EQ(progress.steps, c.steps);
        // Whatever the outcome, the progress window is closed by the time the call returns.
        EXPECT_FALSE(progress.open);
        const auto calls = ui.Calls();
        if (c.entry == 0) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(config.Title, "AB");
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].icon, c.icon);
            EXPECT_EQ(calls[0].text, Cp1252::ToQString(texts.Entry(c.entry)));
            // A caption accompanies the warning only; the other messages have an empty one.
            EXPECT_EQ(calls[0].caption, c.icon == Ui::Icon::Warning ? Cp1252::ToQString(texts.Entry(48)) : QString());
            EXPECT_EQ(config.Title, "");
        }
        if (!c.portMapped) {
            EXPECT_TRUE(sim.requests().empty());
        }
    }
}

}  // namespace
