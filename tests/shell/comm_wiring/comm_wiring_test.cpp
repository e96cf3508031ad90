/*
 * Builds a main window over communication settings written before it exists, then checks what its
 * first showing and the OK buttons of the configure and advanced dialogs publish to the TCP link
 * settings, the acquisition thread's interval and the shared device list. The window loads the
 * stored settings only when first shown, so the tests call show() before they drive any dialog.
 * Searches of the device list by name are made while a DeviceListLock is held.
 */
#include "main/device/advanced_settings.h"
#include "main/device/cancel_flag.h"
#include "main/device/comm_settings.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/umanager.h"
#include "main/shell/forms/logger_tools.h"
#include "main/shell/forms/udump.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

// The main window with its own services over settings stored as the communication dialog's OK
// stores them: Modbus TCP to 127.0.0.1 with one device, the TCP port in the preferences file.
class CommWiring : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the window is built, so its first showing finds port 1502 here and
        // publishes it as the link's port.
        std::ofstream(PreferencesIniPath()) << "[ModbusTCP]\r\nPorta=1502\r\n";
        CommSettingsRecord record;
        record.Protocolo = 1;
        record.Port = 0;
        // With protocol 1 the record carries the address in its Baud field; the first showing puts
        // it into EditIP and into the published link.
        record.Baud = "127.0.0.1";
        record.Timeout = 3000;
        // The one device, labelled "Forno", that the loaded list must hold.
        record.Rows[0] = {"5", "w571", "Forno"};
        ASSERT_TRUE(WriteCommSettings(record));
        window = std::make_unique<TFormMain>();
        // The configure dialog then lists the single port COM3, not the host's ports.
        Configure().SetPortLister([] { return std::vector<std::string>{"COM3"}; });
    }

    TFormConfigure& Configure() { return *window->Comm().FormConfigure; }
    TFormAdvance& Advance() { return *window->Comm().FormAdvance; }

    // Declared before window, so the temporary home and scripted answers exist before the window
    // is built and outlive it.
    TempHome home;
    ScriptedUiScope ui;
    std::unique_ptr<TFormMain> window;
};

TEST_F(CommWiring, TheFirstShowingLoadsTheStoredSettingsAndPublishesTheTcpLink) {
    EXPECT_TRUE(window->TcpSettings.Get().ip.empty());  // nothing reaches the thread before the load
    window->show();
    EXPECT_EQ(Configure().EthernetSelected, 1);
    EXPECT_EQ(Configure().EditIP->text(), "127.0.0.1");
    const TcpLinkSettings tcp = window->TcpSettings.Get();
    EXPECT_TRUE(tcp.chosen);
    EXPECT_EQ(tcp.ip, "127.0.0.1");
    EXPECT_EQ(tcp.port, "1502");
    EXPECT_EQ(tcp.timeout, "3000");
    DeviceListLock lock;
    ASSERT_NE(FindDeviceByName("Forno"), nullptr);
    EXPECT_EQ(g_DeviceList.size(), 1u);
}

TEST_F(CommWiring, OkOfTheConfigureCommandRebuildsTheDevicesAndPublishesTheNewAddress) {
    window->show();
    // Queued now, it runs once the event loop turns, which happens inside the dialog that the
    // action below opens; its OK ends that dialog so trigger() returns.
    QTimer::singleShot(0, [this] {
        Configure().EditIP->setText("127.0.0.2");
        // Column 1 is the address, 2 the model, 3 the label; grid row 2 is read back as Rows[1].
        Configure().SetCell(1, 2, "6");
        Configure().SetCell(2, 2, "w571");
        Configure().SetCell(3, 2, "Estufa");
        Configure().ButtonOKClick();
    });
    window->findChild<QAction*>("SpeedButtonDeviceConfigure")->trigger();

    EXPECT_EQ(Configure().result(), QDialog::Accepted);
    EXPECT_EQ(ReadCommSettings().Rows[1].Label, "Estufa");
    {
        DeviceListLock lock;
        // The rebuild keeps the first device beside the new one.
        EXPECT_NE(FindDeviceByName("Forno"), nullptr);
        EXPECT_NE(FindDeviceByName("Estufa"), nullptr);
    }
    EXPECT_EQ(window->TcpSettings.Get().ip, "127.0.0.2");
}

TEST_F(CommWiring, OkOfTheAdvancedSettingsSetsTheAcquisitionIntervalAndPublishesThePort) {
    window->show();
    Advance().EditIntervalo->setText("250");
    Advance().EditPortaModBusTCP->setText("1503");
    Advance().ButtonOKClick();
    EXPECT_EQ(window->ThreadMain->GetInterval(), 250);
    EXPECT_EQ(window->TcpSettings.Get().port, "1503");
}

// The advanced dialog, opened from the communication dialog, publishes the link when it closes:
// the address as the field shows it, blanks around it or not, is the address without them.
TEST_F(CommWiring, TheLinkConnectsToTheAddressWithoutTheBlanksAroundIt) {
    window->show();
    Configure().EditIP->setText(" 127.0.0.2\t");
    Advance().ButtonOKClick();
    EXPECT_EQ(window->TcpSettings.Get().ip, "127.0.0.2");
}

TEST_F(CommWiring, AMissingMonitoringFileIsReportedOnceTheConfiguredDevicesAreGone) {
    window->show();
    ui.AnswerOpenFile(Ui::FileAnswer{"/dados/forno.mon", 2});
    window->ItemOpenClick();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Arquivo não existe!")});
    DeviceListLock lock;
    // The list was emptied although the file did not exist.
    EXPECT_EQ(FindDeviceByName("Forno"), nullptr);
}

TEST_F(CommWiring, TheDumpWindowOfTheLoggerToolsListsTheConfiguredDevices) {
    window->show();
    TFormProgress progress(g_CancelFlag, window.get());
    // Constructing the tools with the progress dialog is what makes the DumpOpc action open their
    // dump window.
    LoggerTools tools(*window, window->Link(), window->Comm(), progress);
    QAction* dump = window->findChild<QAction*>("DumpOpc");
    dump->setEnabled(true);  // as with the debug setting on
    dump->trigger();
    ASSERT_TRUE(tools.FrmDump()->isVisible());
    EXPECT_NE(tools.FrmDump()->ComboDevName->findText("Forno"), -1);
    // Closed while tools and progress, both destroyed at the end of this test, still exist.
    tools.FrmDump()->close();
}

}  // namespace
