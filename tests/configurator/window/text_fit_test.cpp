// The configurator's windows read at the desktop's default font: no text cut, no control over
// another, on every tab of the main window and in every dialog.

#include "configurator/forms/calib_offset_tab.h"
#include "configurator/forms/communication_page.h"
#include "configurator/forms/diagnostics_tab.h"
#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/ulogin.h"
#include "configurator/forms/umain.h"
#include "configurator/forms/uproglog.h"
#include "configurator/forms/upwdadmin.h"
#include "platform/port_catalog.h"
#include "platform/ui/radio_group.h"
#include "scripted_ui_scope.h"
#include "shots.h"
#include "temp_home.h"
#include "tests/configurator/shown_window.h"
#include "text_fit.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vironde;

void Settle(QWidget& window)
{
    // Showing is followed by three rounds of events, so the layout and resizes the show posts are
    // applied before anything is measured.
    window.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A logger whose tabs show their longest texts: every status bit, alarm marks, long tags.
void Busiest(LoggerConfig& c)
{
    c.Title = "Estufa de secagem";
    c.Firmware = 230;
    c.SerialNumber = 120345;
    c.StatusWord = 0x00FF;
    c.AlarmWord = 0xFFFF;
    // 1048576 is 2^20, a seven-digit count for the widest count labels.
    c.ProgrammedNumber = 1048576;
    // In the order second, minute, hour, day, month, year index: a start at 23:59:59 on day 28 of
    // month 12, so every two-digit field is at its widest.
    c.Start = {59, 59, 23, 28, 12, 33};
    c.Stop = {0, 0, 0, 1, 1, 34};
    for (int i = 0; i < LoggerChannels; ++i) {
        ChannelConfig& ch = c.Channels[static_cast<size_t>(i)];
        ch.Active = true;
        ch.Tag = "TEMP " + std::to_string(i + 1) + "AB";
        // The unit is given as cp1252 bytes, the form in which the image holds texts.
        ch.Unit = "kgf/cm\xB2";
        ch.Status = 0x1F;
        ch.Filter = 9;
        ch.Multiplier = 120;
        ch.InputType = 18;
        ch.Alarm1Mode = 1;
        ch.Alarm2Mode = 2;
        ch.ScaleLow = -1999;
        ch.ScaleHigh = 9999;
    }
}

class TextFit : public ::testing::Test {
protected:
    TempHome home_;
    ScriptedUiScope ui_;
    TFormDlgComm progress_;
    TFormProgLog progLog_{nullptr};
};

TEST_F(TextFit, EveryTabOfTheMainWindow)
{
    ASSERT_TRUE(PortCatalog().assign(1, "/nonexistent/tty"));
    TFormMain w(progress_, progLog_, std::nullopt);
    ASSERT_TRUE(ShowUntilRead(w));  // no port: "Comunicação" alone, after one box
    // Clears the one box left by the failed first reading.
    ui_.Clear();
    struct Case {
        const char* name;
        QWidget* page;
        std::function<void(LoggerConfig&)> image;
        std::function<void()> after;
    };
    // All cases share one window. Each image is applied on top of the previous case's image, and
    // Busiest sets again the fields that matter.
    const Case cases[] = {
        {"canais, linear channel", w.TabSheet1, Busiest, [] {}},
        {"canais, thermocouple of firmware 1.90", w.TabSheet1,
         [](LoggerConfig& c) {
             Busiest(c);
             c.Firmware = 190;
             c.Channels[0].InputType = 0;
         },
         [&w] { w.RadioMode->show(); }},  // the reading mode, offered below firmware 2.00
        {"canais, thermocouple decimals", w.TabSheet1,
         [](LoggerConfig& c) {
             Busiest(c);
             c.Channels[0].InputType = 1;
         },
         [] {}},
        {"aquisicoes", w.TabSheet2, Busiest, [] {}},
        {"comunicacao", w.TabSheet3, Busiest, [] {}},
        {"diagnostico", w.TabSheet4, Busiest, [] {}},
        {"calibracao", w.tsCalibOffset, Busiest, [&w] { w.CalibPage->Fill(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.image(w.Config());
        w.ShowChannelsTab();
        w.ShowAcquisitionsTab();
        w.ShowCommunicationTab();
        w.ShowDiagnosticsTab();
        // Shows again the four tabs that the failed first reading hid.
        w.ShowConfigTabs();
        {
            // Signals are blocked while the calibration tab is shown and the page is switched, so
            // the window does not react to the tab change.
            const QSignalBlocker block(w.PageControl1);
            w.PageControl1->setTabVisible(w.PageControl1->indexOf(w.tsCalibOffset), true);
            w.PageControl1->setCurrentWidget(c.page);
        }
        c.after();
        Settle(w);
        const std::vector<std::string> faults = text_fit::Faults(w);
        EXPECT_TRUE(faults.empty()) << text_fit::Lines(faults);
        // The window must keep at least 572 × 365 pixels.
        EXPECT_GE(w.width(), 572);
        EXPECT_GE(w.height(), 365);
        SaveShot(w, QString("fit-%1").arg(c.name));
    }
    w.hide();
}

TEST_F(TextFit, EveryDialog)
{
    TFormMain main(progress_, progLog_, std::nullopt);
    LoggerConfig config;
    Busiest(config);
    ProgrammeChoice choice;
    choice.StopNbr = true;
    choice.StopNumberText = "999999";
    // With every multiplier 1, each channel's count is the full 999999, the widest value for the
    // count labels.
    for (auto& ch : config.Channels)
        ch.Multiplier = 1;
    progLog_.FillCounts(config, choice);
    // The title and the long text are passed as cp1252 bytes, as the dialog test does, so the
    // widest progress text is measured.
    progress_.ShowCommProgress("Comunica\xE7\xE3o", "Enviando a Configura\xE7\xE3o das Aquisi\xE7\xF5" "es...    Aguarde.", 10);
    const std::pair<const char*, QWidget*> dialogs[] = {
        {"login", &main.Login()}, {"password", &main.PasswordAdmin()}, {"proglog", &progLog_}, {"progress", &progress_}};
    for (const auto& [name, dialog] : dialogs) {
        SCOPED_TRACE(name);
        // Each dialog is shown, measured and hidden in turn, so no dialog covers another.
        Settle(*dialog);
        const std::vector<std::string> faults = text_fit::Faults(*dialog);
        EXPECT_TRUE(faults.empty()) << text_fit::Lines(faults);
        SaveShot(*dialog, QString("fit-%1").arg(name));
        dialog->hide();
    }
}

}  // namespace
