/*
 * Drives the monitoring scenario through the real main window. StoreLiveLink first writes the
 * communication settings, plus either the Modbus TCP preferences or the COM7 mapping. Run then
 * opens the main window and goes through MonitorThroughDialog to open a monitor window with
 * history recording. It then checks, in order, the panel value, the device's stored reading, the
 * history file, and the silenced-slave display and status text. The acquisition thread
 * (ThreadMain) and the device list are shared with the windows, so state changes happen under
 * DeviceListLock, and TearDown stops the thread before closing.
 */
#include "live_scenario.h"

#include "eventually.h"
#include "shots.h"

#include "main/device/advanced_settings.h"
#include "main/device/comm_settings.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/link_state.h"
#include "main/device/umanager.h"
#include "main/history/file_format.h"
#include "main/history/recordings.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "platform/cp1252.h"
#include "platform/port_catalog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <fstream>

namespace {

// The COM number the serial link is stored under; StoreLiveLink maps it to the slave's device.
constexpr int ComNumber = 7;
// Compared in cp1252 bytes, since the status label text is converted with Cp1252::FromQString
// before the prefix test.
const std::string CommError = "Erro de comunica\xE7\xE3o C\xF3" "digo ";

QString Panel(TFormGraph& window) { return window.Panel(0)->LabelValue->text(); }

}  // namespace

void StoreLiveLink(const LiveLink& link) {
    CommSettingsRecord record;
    record.Protocolo = link.Tcp ? 1 : 0;
    record.Port = link.Tcp ? 0 : 1;  // "COM7" after the "Modbus TCP" entry
    record.Baud = link.Tcp ? "127.0.0.1" : "19200";
    // For Modbus TCP the Baud field carries the IP address rather than a rate.
    record.Timeout = link.Tcp ? 1000 : 300;
    record.Rows[0] = {"1", "wmoq", "D1"};
    ASSERT_TRUE(WriteCommSettings(record));
    // The TCP port and time-out go into the preferences file's [ModbusTCP] section, written with
    // CRLF line ends.
    if (link.Tcp)
        std::ofstream(PreferencesIniPath()) << "[ModbusTCP]\r\nPorta=" << link.Port << "\r\nTimeOut=1000\r\n";
    else
        ASSERT_TRUE(PortCatalog().assign(ComNumber, link.Device));
}

void MonitorThroughDialog(TFormMain& main, const MonitorPen& pen, TFormGraph*& window) {
    main.findChild<QAction*>("ItemDeviceMonitor")->trigger();
    // The monitor window the menu command just opened.
    window = static_cast<TFormGraph*>(main.LastFormGraph);
    TFormConfMonitor& dialog = main.MonitorWindows().FormConfMonitor();
    ASSERT_TRUE(dialog.isVisible());
    const int d1 = dialog.Row(0).DevName->findText("D1");
    // findText gives -1 when D1 is missing, and this check also rejects index 0.
    ASSERT_GT(d1, 0) << "the stored device among the pen's choices";
    dialog.Row(0).DevName->setCurrentIndex(d1);
    ASSERT_GT(dialog.Row(0).DevPar->count(), 0) << "the plug-in's channels";
    dialog.Row(0).Dec->setText(pen.Decimals);
    if (pen.Unit)
        dialog.Row(0).Unit->setText(*pen.Unit);
    dialog.CheckHistory->setChecked(true);
    // setChecked emits no clicked signal, so the click handler is called directly.
    dialog.CheckHistoryClick();
    if (pen.NewFile)
        dialog.CheckBoxNovoHist->setChecked(*pen.NewFile);
    dialog.EditHistFileName->setText(pen.File);
    // One second between history records.
    dialog.SpinSecToSave->setValue(1);
    dialog.ButtonApply->click();
}

LiveEndToEnd::LiveEndToEnd() = default;
LiveEndToEnd::~LiveEndToEnd() = default;

void LiveEndToEnd::TearDown() {
    if (main_) {
        // The acquisition thread is stopped before the window is closed and destroyed.
        main_->ThreadMain->SetActive(false);
        main_->close();
    }
    main_.reset();
}

void LiveEndToEnd::Run(const LiveLink& link, const LiveSlave& slave) {
    ASSERT_NO_FATAL_FAILURE(StoreLiveLink(link));
    main_ = std::make_unique<TFormMain>();
    // Only COM7 is listed, so the stored Port index 1 selects it.
    main_->Comm().FormConfigure->SetPortLister([] { return std::vector<std::string>{"COM7"}; });
    main_->show();  // loads the stored settings; no link is open yet
    // Showing the window only loads the settings; no driver exists until Apply opens the link.
    ASSERT_FALSE(DDM_IfDriverExist());
    main_->ThreadMain->SetInterval(200);

    const QString file = folder_.filePath("forno.hst");
    TFormGraph* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(MonitorThroughDialog(*main_, {.Decimals = "1", .File = file}, window));
    TFormConfMonitor& dialog = main_->MonitorWindows().FormConfMonitor();
    ASSERT_FALSE(dialog.isVisible());
    ASSERT_TRUE(main_->ThreadMain->GetActive());
    EXPECT_EQ(g_LinkKind.load(), link.Tcp ? LinkModbusTcp : LinkSerial) << "Apply opens the stored link";
    {
        // The pen configuration is shared with the acquisition thread, so it is changed under the
        // lock. A high alarm at 20 lies between 10.0 and 23.5.
        DeviceListLock lock;
        window->State().PenConf[0].AlarmHigh = true;
        window->State().PenConf[0].High = 20;
    }

    // Register value 100 shown with 1 decimal place reads 10.0.
    ASSERT_TRUE(EventuallyWithEvents([&] { return Panel(*window) == "10.0"; })) << Panel(*window).toStdString();
    ASSERT_TRUE(slave.SetValue(235));
    // Only slaves that count requests allow this check. Two requests after the change make sure
    // one was answered with 235 and stored before the next.
    if (slave.Requests) {
        // The read after the change is answered with it, and the pass stores it before the next.
        const std::uint64_t before = slave.Requests();
        ASSERT_TRUE(Eventually([&] { return slave.Requests() >= before + 2; }));
        DeviceListLock lock;
        // The device keeps the raw register value; the decimal place applies only on display.
        EXPECT_EQ(FindDeviceByName("D1")->Values[0][0], 235.0f);
    }
    ASSERT_TRUE(EventuallyWithEvents([&] { return Panel(*window) == "23.5"; })) << Panel(*window).toStdString();
    EXPECT_EQ(window->Panel(0)->LabelAlr->text(), " Hi ");
    // Records of the new value reach the file (one a second): 235 with 1 decimal, above the limit.
    ASSERT_TRUE(EventuallyWithEvents([&] {
        // The file device is released with FreeFileDevice, not delete.
        std::unique_ptr<CDevice, void (*)(CDevice*)> read(OpenHistoryFile(file.toStdString(), GenerationCurrent),
                                                         &FreeFileDevice);
        // The file may not yet hold a complete recording, so the wait simply tries again.
        if (!read || read->LoadResult != 0 || read->Values.empty())
            return false;
        const auto& values = read->Values[0];
        // A last state of 1.0 goes with the value above the high limit of 20.
        return read->Decimals[0] == 1 && !values.empty() && values.back() == 23.5f && read->States[0].back() == 1.0f;
    }));

    ASSERT_TRUE(slave.Silence());
    ASSERT_TRUE(EventuallyWithEvents([&] { return Panel(*window) == "????"; }));
    ASSERT_TRUE(EventuallyWithEvents([&] {
        // Runs the main timer's handler directly so the status label is refreshed on each try.
        main_->TimerMainTimer();
        // rfind with position 0 tests whether the text starts with the error prefix.
        return Cp1252::FromQString(main_->StatusLabel()->text()).rfind(CommError, 0) == 0;
    }));
    EXPECT_TRUE(main_->StatusLabel()->styleSheet().contains("red"));
    const QString suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    // The suite name keeps only its part after the last '/'. For example, "Links/DevsimEndToEnd"
    // with link "Tcp" gives the shot name "DevsimEndToEnd-Tcp-silenced".
    SaveShot(*main_, suite.section('/', -1) + "-" + QString::fromStdString(link.Name) + "-silenced");
    // Lets the window close without asking when TearDown closes the main window.
    window->SetCloseConfirmed(true);
}
