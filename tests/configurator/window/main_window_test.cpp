// The configurator's main window when it is shown: the first reading of a simulated logger and
// the tabs it leaves, with the scripted Ui service.

#include "configurator/forms/communication_page.h"
#include "configurator/forms/diagnostics_tab.h"
#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/umain.h"
#include "configurator/forms/uproglog.h"
#include "devsim_process.h"
#include "eventually.h"
#include "platform/cp1252.h"
#include "platform/port_catalog.h"
#include "platform/ui/radio_group.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "tests/configurator/shown_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace vironde;

constexpr int Com = 1;  // the port of first-start settings
// The simulated logger's address. The address combo's index for it is Slave - 1.
constexpr int Slave = 1;

// A logger of the given identity with an accented title, channel 1 a linear input.
std::string LoggerMap(int identity)
{
    // Only the first line depends on the identity. The cases below read 32 as the classic logger
    // and 31 as another model.
    return "200 " + std::to_string(identity) +
           "\n199 220\n17 0x0092\n60 -100 2500\n152 1\n197 12 345\n44 0x0B21\n"
           "76 0x4573 0x7461 0xE7E3 0x6F00\n116 0x6B67 0x662F 0x636D 0xB200\n";
}

// The captions of the visible tabs in their order, and the caption of the active tab.
struct Shown {
    std::vector<QString> tabs;
    QString active;
};

Shown Tabs(const TFormMain& w)
{
    Shown s;
    // Hidden tabs are skipped, so the list holds only what the user sees.
    for (int i = 0; i < w.PageControl1->count(); ++i)
        if (w.PageControl1->isTabVisible(i))
            s.tabs.push_back(w.PageControl1->tabText(i));
    s.active = w.PageControl1->tabText(w.PageControl1->currentIndex());
    return s;
}

class ConfiguratorWindow : public ::testing::Test {
protected:
    // Shows the window and waits until its first reading is over.
    void ShowWindow()
    {
        window_ = std::make_unique<TFormMain>(progress_, progLog_, std::nullopt);
        // An ASSERT inside a void helper returns only from ShowWindow. The calling test goes on,
        // so its checks may then fail on the window as it stands.
        ASSERT_TRUE(ShowUntilRead(*window_));
    }
    void TearDown() override
    {
        // Hides the window, if the test built one, before the fixture's members are destroyed.
        if (window_)
            window_->hide();
    }

    TempHome home_;
    ScriptedUiScope ui_;
    TFormDlgComm progress_;
    TFormProgLog progLog_{nullptr};
    std::unique_ptr<TFormMain> window_;
};

TEST_F(ConfiguratorWindow, ClassicLoggerOpensOnChannels)
{
    DevsimProcess sim(DevsimProcess::Options().slave(Slave, LoggerMap(32)));
    ASSERT_TRUE(sim.running()) << sim.error();
    // Port 1 is mapped to the simulator's pseudo-terminal, so the window's first reading reaches
    // the simulated logger.
    ASSERT_TRUE(PortCatalog().assign(Com, sim.ptyPath()));
    ShowWindow();
    const Shown shown = Tabs(*window_);
    EXPECT_EQ(shown.tabs, (std::vector<QString>{"Canais", QString::fromUtf8("Aquisições"),
                                                QString::fromUtf8("Comunicação"), QString::fromUtf8("Diagnóstico")}));
    EXPECT_EQ(shown.active, "Canais");
    // On the classic logger the window opens on Canais with focus in the title. Apply is disabled,
    // since nothing has been edited, and no message is shown.
    EXPECT_EQ(window_->focusWidget(), window_->EditTitle);
    EXPECT_FALSE(window_->ButtonApply->isEnabled());
    EXPECT_EQ(window_->ButtonApply->text(), "&Aplicar");
    EXPECT_TRUE(window_->ButtonOK->isEnabled());
    EXPECT_FALSE(progress_.isVisible());
    EXPECT_TRUE(ui_.Calls().empty());
    // The fills.
    EXPECT_EQ(window_->EditTitle->text(), QString::fromUtf8("Estação"));
    EXPECT_EQ(window_->EditUEng->text(), QString::fromUtf8("kgf/cm²"));
    EXPECT_EQ(window_->EditLoScale->text(), "-10.0");
    EXPECT_EQ(window_->EditHiScale->text(), "250.0");
    EXPECT_EQ(window_->DiagPage->EditSerial->text(), "00120345");
    EXPECT_EQ(window_->DiagPage->EditFirmware->text(), "2.20");
    EXPECT_EQ(window_->ComboStartYr->currentText(), "2031");  // year index 33
    EXPECT_EQ(window_->CommPage->ComboNetBaud->itemText(0), "57600");
    // Index 18 is the linear input that channel 1 has in the map.
    EXPECT_EQ(window_->ComboInpType->currentIndex(), 18);
}

TEST_F(ConfiguratorWindow, NoClassicLoggerLeavesCommunicationAlone)
{
    struct Case {
        const char* name;
        int identity;
        bool silent;
        bool mapped;
        Ui::Icon icon;
        int entry;
    };
    // Each case makes the first reading fail another way, and each expects one message: another
    // model warns with entry 45, a silent logger gives entry 45 with no icon, and an unmapped port
    // gives entry 44 with no icon.
    const Case cases[] = {
        {"another model", 31, false, true, Ui::Icon::Warning, 45},
        {"silence", 32, true, true, Ui::Icon::None, 45},
        {"no port", 32, false, false, Ui::Icon::None, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calls are cleared for every case, since each case expects exactly one message.
        ui_.Clear();
        DevsimProcess sim(DevsimProcess::Options().slave(Slave, LoggerMap(c.identity)));
        ASSERT_TRUE(sim.running()) << sim.error();
        ASSERT_TRUE(PortCatalog().assign(Com, c.mapped ? sim.ptyPath() : std::string("/nonexistent/tty")));
        if (c.silent) {
            // The fault is set after the port is mapped and before the window shows, so the first
            // reading meets a logger that does not answer.
            ASSERT_TRUE(sim.fault(Slave, "silence"));
        }
        ShowWindow();
        const Shown shown = Tabs(*window_);
        EXPECT_EQ(shown.tabs, std::vector<QString>{QString::fromUtf8("Comunicação")});
        EXPECT_EQ(shown.active, QString::fromUtf8("Comunicação"));
        EXPECT_FALSE(window_->ButtonOK->isEnabled());
        EXPECT_FALSE(window_->ButtonApply->isEnabled());
        EXPECT_FALSE(progress_.isVisible());
        const auto calls = ui_.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].icon, c.icon);
        EXPECT_EQ(calls[0].text, Cp1252::ToQString(window_->Texts().Entry(c.entry)));
        if (!c.mapped) {
            // With the port on a path that does not exist, nothing reaches the simulator.
            EXPECT_TRUE(sim.requests().empty());
        }
        window_->ShowConfigTabs();  // a search or network read that found the logger
        EXPECT_EQ(Tabs(*window_).tabs.size(), 4u);
        window_->hide();
        // Each case destroys its window, so the next case builds a new one and its first reading
        // runs again.
        window_.reset();
    }
}

}  // namespace
