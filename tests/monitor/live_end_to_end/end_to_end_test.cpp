// Device > Monitor, the pen chosen in the dialog, Apply with a history of 1 s records; the slave's
// changes reach the panel and the file with the pen's decimal places and alarm states; a silenced
// slave gives "????" and the red status text. Waits are bounded, never measured.

#include "devsim_process.h"
#include "eventually.h"
#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/device/umanager.h"
#include "main/history/file_format.h"
#include "main/history/recordings.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

namespace {

// The status label must start with this prefix. It is compared in CP1252 after converting the
// label text with Cp1252::FromQString.
const std::string CommError = "Erro de comunica\xE7\xE3o C\xF3" "digo ";

template <class Done>
bool EventuallyWithEvents(Done done) {
    // Events are processed on every poll so queued updates from the polling thread reach the
    // widgets before the condition is checked.
    return Eventually([&] {
        QApplication::processEvents();
        return done();
    });
}

class LiveEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulator must already be running, since the TCP link below connects to its port.
        ASSERT_TRUE(sim.running()) << sim.error();
        main = std::make_unique<TFormMain>();
        DEV_ID id;
        id.Label = "D1";
        id.Model = id.ModelCopy = "wmoq";
        id.Address = 1;
        // Device D1 at address 1 matches the simulator's slave 1.
        ASSERT_NE(CreateDevice(id), nullptr);
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "1000"));
        // The same endpoint is published to the main window's TCP settings as well as opened
        // directly.
        main->TcpSettings.Publish({"127.0.0.1", std::to_string(sim.tcpPort()), "1000", true});
        // A short polling interval so changes reach the panel within the bounded waits.
        main->ThreadMain->SetInterval(200);
    }

    void TearDown() override {
        if (main) {
            // The polling thread is stopped before the main window is closed and destroyed.
            main->ThreadMain->SetActive(false);
            main->close();
        }
        main.reset();
    }

    QString Panel(TFormGraph& window) const { return window.Panel(0)->LabelValue->text(); }

    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::Built("wmoq"), "wmoq.so"}}};
    // Slave 1 starts with register 1 holding 100, which the pen's 1 decimal place shows as "10.0".
    DevsimProcess sim{DevsimProcess::Options().withTcp().slave(1, "1 100\n")};
    std::unique_ptr<TFormMain> main;
    QTemporaryDir folder;
};

TEST_F(LiveEndToEnd, ConfiguredInTheDialogPolledDrawnAndRecorded) {
    main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
    auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
    TFormConfMonitor& dialog = main->MonitorWindows().FormConfMonitor();
    ASSERT_TRUE(dialog.isVisible());
    // Entry 0, "Nenhum", is the pen's no-device choice, so index 1 selects D1.
    dialog.SetPenDevices(0, {"Nenhum", "D1"}, 0);
    dialog.Row(0).DevName->setCurrentIndex(1);
    ASSERT_GT(dialog.Row(0).DevPar->count(), 0) << "the plug-in's channels";
    dialog.Row(0).Dec->setText("1");
    dialog.CheckHistory->setChecked(true);
    // setChecked does not emit clicked, so the dialog's click handler is run directly.
    dialog.CheckHistoryClick();
    const QString file = folder.filePath("forno.hst");
    dialog.EditHistFileName->setText(file);
    dialog.SpinSecToSave->setValue(1);
    dialog.ButtonApply->click();
    ASSERT_FALSE(dialog.isVisible());
    ASSERT_TRUE(main->ThreadMain->GetActive());
    {
        // Pen configuration is shared with the polling thread, so it is changed under the device
        // list lock.
        DeviceListLock lock;
        window->State().PenConf[0].AlarmHigh = true;
        // With a high limit of 20, the reading 23.5 raises " Hi " and records alarm state 1.
        window->State().PenConf[0].High = 20;
    }

    ASSERT_TRUE(EventuallyWithEvents([&] { return Panel(*window) == "10.0"; })) << Panel(*window).toStdString();
    // Register 1 set to 235 reads as 23.5 with 1 decimal place.
    ASSERT_TRUE(sim.setRegisters(1, 1, {235}));
    ASSERT_TRUE(EventuallyWithEvents([&] { return Panel(*window) == "23.5"; })) << Panel(*window).toStdString();
    EXPECT_EQ(window->Panel(0)->LabelAlr->text(), " Hi ");
    // Records of the new value reach the file (one a second): 235 with 1 decimal, above the limit.
    ASSERT_TRUE(EventuallyWithEvents([&] {
        std::unique_ptr<CDevice, void (*)(CDevice*)> read(OpenHistoryFile(file.toStdString(), GenerationCurrent),
                                                         &FreeFileDevice);
        if (!read || read->LoadResult != 0 || read->Values.empty())
            return false;
        const auto& values = read->Values[0];
        // The last record must carry the pen's decimals, the new value and the high-alarm state.
        return read->Decimals[0] == 1 && !values.empty() && values.back() == 23.5f && read->States[0].back() == 1.0f;
    }));

    ASSERT_TRUE(sim.fault(1, "silence"));
    ASSERT_TRUE(EventuallyWithEvents([&] { return Panel(*window) == "????"; }));
    ASSERT_TRUE(EventuallyWithEvents([&] {
        // The main timer handler is run directly on each poll so the status label is rebuilt from
        // the link state.
        main->TimerMainTimer();
        return Cp1252::FromQString(main->StatusLabel()->text()).rfind(CommError, 0) == 0;
    }));
    EXPECT_TRUE(main->StatusLabel()->styleSheet().contains("red"));
    // Confirms the close ahead of time so tearing down the main window does not stop to ask.
    window->SetCloseConfirmed(true);
}

}  // namespace
