/*
 * Implements the collect dialog's services over the main window and the communication dialogs.
 * Device labels, models and the acquisition pause come from the register-dump services, which also
 * open the link after the port list and stored settings are reloaded. The link is closed by the
 * kind the configure dialog selects. A download opens a chart window on the main window, wrapped
 * in a Window adapter that is kept here until the next download. The newer logger gets a
 * connection built from the dialogs' values and its own modal dialog.
 */
#include "main/shell/forms/collect_services.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/device/umanager.h"
#include "main/history/forms/telacoletanovovireon.h"
#include "main/shell/register_dump.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/umain.h"
#include "main/frame/language.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_chart_window.h"
#include "platform/cp1252.h"

#include <QAction>
#include <QComboBox>

// Adapts a chart window to the collect dialog: it gives the recording the window shows, and a
// title that is set on the window's plot, which is then redrawn at once.
class MainCollectServices::Window : public CollectWindow {
public:
    explicit Window(FileChartWindow& window) : window_(window) {}
    const CDevice& Recording() const override { return *window_.Recording(); }
    void SetChartTitle(const std::string& title) override {
        window_.ChartFile()->SetTitle(Cp1252::ToQString(title));
        window_.ChartFile()->Replot();
    }

private:
    FileChartWindow& window_;
};

MainCollectServices::MainCollectServices(TFormMain& main, CommDialogs& dialogs, RegisterDumpServices& link)
    : main_(main), dialogs_(dialogs), link_(link) {}

MainCollectServices::~MainCollectServices() = default;

std::vector<std::string> MainCollectServices::DeviceLabels() { return link_.DeviceLabels(); }

std::string MainCollectServices::ModelOfLabel(const std::string& label) { return link_.ModelOfLabel(label); }

CDevice* MainCollectServices::FindDevice(const std::string& label) { return FindDeviceByName(label); }

void MainCollectServices::PauseAcquisition() { link_.PauseAcquisition(); }

void MainCollectServices::RestoreAcquisition() { link_.RestoreAcquisition(); }

bool MainCollectServices::LinkOpen() { return DDM_IfDriverExist(); }

void MainCollectServices::ReloadSettings() {
    dialogs_.FormConfigure->ComboPortDropDown();
    LoadCommSettings(dialogs_);
}

// Reloads first, so the link opens with the fresh port list and the stored settings.
bool MainCollectServices::OpenLink() {
    ReloadSettings();
    return link_.EnsureLinkOpen();
}

// Picks a TCP or serial close by the configure dialog's Ethernet selection (1 means TCP), not by
// the kind of link that is open.
void MainCollectServices::CloseLink() {
    if (dialogs_.FormConfigure->EthernetSelected == 1)
        CloseTcpLink();
    else
        CloseSerialLink();
}

void MainCollectServices::ClearAnswered() {
    // The device list is walked under its lock while every device's Answered flag is cleared.
    DeviceListLock lock;
    for (CDevice* device : g_DeviceList)
        device->Answered = false;
}

CollectWindow* MainCollectServices::OpenDownloadWindow(const CDevice& device) {
    // The previous adapter is destroyed first, so a pointer returned by an earlier call is no
    // longer valid once this call runs.
    window_.reset();
    // Opens a file window for the device with no path; when none opens, or it is not a chart
    // window, the caller gets null and no adapter is kept.
    auto* window = dynamic_cast<FileChartWindow*>(main_.OpenFileWindow({}, &device, 0, nullptr));
    if (!window)
        return nullptr;
    window_ = std::make_unique<Window>(*window);
    return window_.get();
}

// Takes a snapshot of the dialogs after a reload: every listed port name, the chosen index (-1
// when none), the baud parsed from its text (0 when it is not a number), the parity, stop bits, IP
// and TCP port; the connection is built from these and the device's address.
strInterfaceDriver MainCollectServices::NewerLoggerConnection(const CDevice& device) {
    ReloadSettings();
    const TFormConfigure& configure = *dialogs_.FormConfigure;
    CollectLinkChoice choice;
    choice.Ethernet = configure.EthernetSelected == 1;
    for (int i = 0; i < configure.ComboPort->count(); ++i)
        choice.Ports.push_back(Cp1252::FromQString(configure.ComboPort->itemText(i)));
    choice.PortIndex = configure.ComboPort->currentIndex();
    choice.Baud = configure.ComboBaud->currentText().toInt();
    choice.Parity = g_Parity.load();
    choice.StopBits = g_StopBits.load();
    choice.Ip = configure.IpAddress();
    choice.TcpPort = dialogs_.FormAdvance->TcpPort;
    return NewerLoggerConnectionOf(device.GetAddress(), choice);
}

void MainCollectServices::RunNewerLoggerDialog(const strInterfaceDriver& connection) {
    // Each text line is looked up in the translation; a line the translation lacks gives nullopt.
    TFormTelaColetaNovoVireon dialog(owner_, [](int line) -> std::optional<std::string> {
        if (const std::string* text = TranslatedLine(line))
            return *text;
        return std::nullopt;
    });
    dialog.SetConnection(connection);
    // Files the dialog collected are handed to the main window to open.
    dialog.SetFileOpener([this](std::vector<std::string> paths) { main_.OpenCollectedFiles(std::move(paths)); });
    dialog.exec();
}

void MainCollectServices::StopIdleAcquisition() {
    // Acquisition is left untouched while any live monitoring window is open.
    if (main_.MonitorWindowCount != 0)
        return;
    // Both Play and Stop are disabled even when the thread is idle; a button that is not found is
    // skipped.
    for (const char* name : {"SButtonPlayComm", "SButtonStopComm"})
        if (QAction* button = main_.findChild<QAction*>(name))
            button->setEnabled(false);
    if (main_.ThreadMain && main_.ThreadMain->GetActive()) {
        main_.ThreadMain->SetActive(false);
        // Waits, for at most the main window's limit, until a polling pass already under way is
        // done.
        main_.HandOver.WaitPassDone(main_.AcquisitionWaitLimit);
    }
}

TDateTime MainCollectServices::Today() { return DelphiTime::Now(); }

void MainCollectServices::Message(const QString& text) { ShowMessageText(text); }
