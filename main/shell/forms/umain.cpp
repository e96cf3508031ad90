/*
 * Builds and runs the program's main MDI frame. The constructor makes the menus, toolbar, status
 * bar, communication dialogs and a one-second timer. It then loads the translation, the start
 * preferences and the stored settings, and only after that creates the device lists, the polling
 * environment and the acquisition and history threads, each step taking what earlier ones set up.
 * The link, monitor, file and device services come from ShellServices or are made by the frame on
 * first use. Closing asks the first unconfirmed monitoring window once, and FormClose then tears
 * down threads, windows, link, devices and settings once, guarded by shutDown_.
 */
#include "main/shell/forms/umain.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/history/file_format.h"
#include "main/shell/caption_lines.h"
#include "main/shell/device_link_services.h"
#include "main/shell/device_list_services.h"
#include "main/shell/forms/default_monitor_services.h"
#include "main/shell/forms/monitor_file_forms.h"
#include "main/shell/forms/export_commands.h"
#include "main/shell/forms/file_window_opener.h"
#include "main/shell/forms/merge_join_windows.h"
#include "main/shell/forms/save_commands.h"
#include "main/shell/forms/main_prefs_host.h"
#include "main/shell/forms/output_commands.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/splash.h"
#include "main/shell/forms/table_commands.h"
#include "main/shell/forms/tcp_settings_from_dialogs.h"
#include "main/shell/forms/window_menu.h"
#include "main/shell/forms/translation_ui.h"
#include "main/shell/forms/uabout.h"
#include "main/shell/forms/uprefs.h"
#include "main/frame/language.h"
#include "main/shell/link_poll_environment.h"
#include "main/frame/program_files.h"
#include "main/shell/version.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "platform/regular_file.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/poll_timer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

// Set by the frame's constructor and cleared by its destructor only while it still names that
// frame.
TFormMain* _FormMain = nullptr;

namespace {

// A case-sensitive search anywhere in the text, so ".mon" in the middle of a name also matches,
// and callers test both ".mon" and ".MON".
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TFormMain::TFormMain(ShellServices services, QWidget* parent)
    : QMainWindow(parent), services_(services), mdi_(new QMdiArea(this)) {
    // Set before any other step, so the global names this frame during the rest of its
    // construction.
    _FormMain = this;
    setObjectName("FormMain");
    setCentralWidget(mdi_);
    mdi_->setBackground(QColor(0xC0, 0xC0, 0xC0));
    // A child reaching beyond the work area (a chart window larger than the frame) stays reachable.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resize(840, 430);
    // Centres the frame on the primary screen's available area. For example, with an available
    // area of 0,0 to 1920x1040, the centres are (959,519) and (419,214), so the frame moves to
    // (540,305).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ConnectOutputCommands();
    // The communication dialogs exist before Language, which translates them, and before the
    // default monitor service, which is made from *comm_.
    CreateCommDialogs();
    Constante = std::make_unique<CConstante>();
    timerMain_ = new PollTimer(this);
    timerMain_->setObjectName("TimerMain");
    // The interval is set here, but the timer only starts once the settings store is open.
    timerMain_->setInterval(1000);
    connect(timerMain_, &PollTimer::timeout, this, [this] { guarded([this] { TimerMainTimer(); }); });

    const QStringList arguments = QCoreApplication::arguments();
    // Only the first argument after the program's name is used.
    if (arguments.size() > 1)
        CommandLineArgument = PathText::FromWidget(arguments.at(1));

    // The built-in messages come first, so Language's translation only runs over them when the
    // language file loads.
    Messages = BuiltinMessages();
    if (LoadLanguageFile(FindProgramFile("Language.trl")))
        Language();
    // The stored-recording windows' service connects their commands; its zoom range dialog takes
    // the translation's texts when it is made, so it comes after the file is loaded.
    Files();
    ConnectFileCommands();  // its fixed dialogs take the translation
    mergeJoin_ = std::make_unique<MergeJoinWindows>(*this);  // so does the title dialog
    monitorWindows_ = std::make_unique<MonitorWindowOpener>(*this);  // so does the monitoring dialog
    ReadIniPreferences();
    OpenRegistry();
    timerMain_->start();
    // Device lists, then the polling environment, which takes the possibly translated
    // communication error text, then both worker threads, in that order.
    Devices().CreateDeviceLists();
    pollEnvironment_ = std::make_unique<LinkPollEnvironment>(Link(), TcpSettings, Messages[Msg::CommError]);
    ThreadMain = Monitor().CreateAcquisitionThread(HandOver);
    ThreadHist = Monitor().CreateHistoryThread();
    setWindowTitle(Cp1252::ToQString("Plotmira " + ProgramVersionText()));
}

TFormMain::~TFormMain() {
    // A frame destroyed without a close event still tears down once. After an accepted close,
    // shutDown_ is already set and this is skipped.
    if (!shutDown_)
        FormClose();
    if (_FormMain == this)
        _FormMain = nullptr;
}

// ---- services -------------------------------------------------------------------------------

namespace {
// The given service, or one of the window's own, made on first use, when none was given.
template <class Service, class Make>
Service& ServiceOrOwn(Service*& service, std::unique_ptr<Service>& own, Make make) {
    // The factory runs only while no service is set. Its result is kept in `own` and its pointer
    // is stored in the service slot, so every later call returns the same object.
    if (!service) {
        own = make();
        service = own.get();
    }
    return *service;
}
}  // namespace

LinkServices& TFormMain::Link() {
    return ServiceOrOwn(services_.link, ownLink_, [this] { return std::make_unique<DeviceLinkServices>(TcpSettings); });
}
MonitorServices& TFormMain::Monitor() {
    // The default monitor service dereferences comm_, so it must not be made before
    // CreateCommDialogs.
    return ServiceOrOwn(services_.monitor, ownMonitor_,
                        [this] { return std::make_unique<DefaultMonitorServices>(*comm_); });
}
FileServices& TFormMain::Files() {
    return ServiceOrOwn(services_.files, ownFiles_, [this] { return std::make_unique<FileWindowOpener>(*this); });
}
DeviceListServices& TFormMain::Devices() {
    return ServiceOrOwn(services_.devices, ownDevices_, [] { return std::make_unique<DeviceManagerListServices>(); });
}

void TFormMain::ConnectOutputCommands() {
    // The output commands reach the frame only through these callbacks and the message table.
    OutputCommandsHost host;
    host.frame = this;
    host.activeChild = [this] { return ActiveChildWidget(); };
    // The children's widgets are handed over topmost first, the same order as
    // ChildrenInIndexOrder.
    host.children = [this] {
        std::vector<QWidget*> windows;
        for (QMdiSubWindow* window : ChildrenInIndexOrder())
            windows.push_back(window->widget());
        return windows;
    };
    host.fileWindowCount = [this] { return FileWindowCount; };
    host.messages = &Messages;
    output_ = std::make_unique<OutputCommands>(std::move(host));
    // Each action's object name is paired with the OutputCommands member it runs.
    const std::pair<const char*, void (OutputCommands::*)()> commands[] = {
        {"ItemPrint", &OutputCommands::ItemPrintClick},        {"ItemConfigPrinter", &OutputCommands::ItemConfigPrinterClick},
        {"ItemCopy", &OutputCommands::ItemCopyClick},          {"Relatrios1", &OutputCommands::Relatrios1Click},
        {"GuiaRpido1", &OutputCommands::GuiaRpido1Click},      {"ItemContents", &OutputCommands::ItemContentsClick}};
    for (const auto& [name, command] : commands)
        connect(findChild<QAction*>(name), &QAction::triggered, this,
                [this, command] { guarded([this, command] { (output_.get()->*command)(); }); });
    connect(findChild<QAction*>("ItemPreferencias"), &QAction::triggered, this,
            [this] { guarded([this] { ItemPreferenciasClick(); }); });
}

TFormPrefs& TFormMain::FormPrefs() {
    // The host and the dialog are made together on first use, with the host first, because the
    // dialog takes it by reference.
    if (!formPrefs_) {
        prefsHost_ = std::make_unique<MainPrefsHost>(*this);
        formPrefs_ = std::make_unique<TFormPrefs>(*prefsHost_, this);
    }
    return *formPrefs_;
}

void TFormMain::ItemPreferenciasClick() {
    // Filled from the frame each time, so the dialog opens on the current state.
    FormPrefs().Fill(*this);
    FormPrefs().exec();
}

// ---- start ----------------------------------------------------------------------------------

void TFormMain::Language() {
    ApplyCaptionLines(this, MainWindowCaptionLines());
    // The import command is hidden whenever the translation is applied.
    if (QAction* import = findChild<QAction*>("ItemImport"))
        import->setVisible(false);
    TranslateMessages(Messages);
    comm_->Language(TranslatedLine);
    TranslateHistoryTexts(g_HistoryTexts);
}

void TFormMain::ReadIniPreferences() {
    try {
        // Only the preferences present in the file change the window state or MostraAlarmes.
        const StartIniPreferences ini = ReadStartIniPreferences(PrefsIniPath());
        if (ini.mainMaximized)
            setWindowState(*ini.mainMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
        if (ini.mostraAlarmes)
            MostraAlarmes = *ini.mostraAlarmes;
    } catch (...) {
        // An unreadable preferences file leaves the designed state.
    }
}

void TFormMain::OpenRegistry() {
    Registry = std::make_unique<SettingsStore>();
    // A migration that could not save is reported, and startup goes on to load the preferences
    // anyway.
    if (OpenProgramKeyAndMigrate(*Registry, Messages, OldSettingsIniPath()) == Migration::NotSaved)
        ShowSettingsNotSaved(Messages);
    LoadPreferences(*Registry, Messages, *this);
    // The program key is opened, and created when missing, after the preferences are loaded.
    Registry->OpenKey(Messages[Msg::ProgramKey], true);
    QAction* dump = findChild<QAction*>("DumpOpc");
    // The dump command is enabled and visible only with DebugEnabled, and the manual play and stop
    // buttons are shown only when AutoComm is off.
    dump->setEnabled(DebugEnabled);
    dump->setVisible(DebugEnabled);
    findChild<QAction*>("SButtonPlayComm")->setVisible(!AutoComm);
    findChild<QAction*>("SButtonStopComm")->setVisible(!AutoComm);
}

void TFormMain::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    // The first showing's work runs once the window itself is on the screen, so a message about
    // the file named on the command line never stands over an empty desktop.
    if (!visible || shown_)
        return;
    // Set before FormShow, so later showings, or a showing reached from inside FormShow, do not
    // repeat the work.
    shown_ = true;
    guarded([this] { FormShow(); });
    activateWindow();
}

void TFormMain::FormShow() {
    // A command-line file takes the place of loading the stored communication settings. When it is
    // a monitoring file that loads, LoadMonitorFile publishes its settings.
    if (!CommandLineArgument.empty())
        OpenCommandLineFile(CommandLineArgument);
    else {
        Monitor().LoadCommSettings();
        PublishTcpSettings();
    }
    if (ThreadMain)
        ThreadMain->SetInterval(WholeNumber(Monitor().AcquisitionIntervalText()));
    StartDir = PathText::FromWidget(QDir::currentPath());
}

void TFormMain::CreateCommDialogs() {
    comm_ = std::make_unique<CommDialogs>(this);
    // The advanced dialog reads the interval as 0 while there is no thread, and its writes are
    // dropped until there is one.
    comm_->FormAdvance->SetIntervalAccess([this] { return ThreadMain ? ThreadMain->GetInterval() : 0; },
                                          [this](int ms) {
                                              if (ThreadMain)
                                                  ThreadMain->SetInterval(ms);
                                          });
    // Whenever either dialog closes, the acquisition thread takes the settings as they now stand.
    for (QDialog* dialog : {static_cast<QDialog*>(comm_->FormConfigure), static_cast<QDialog*>(comm_->FormAdvance)})
        connect(dialog, &QDialog::finished, this, [this] { PublishTcpSettings(); });
}

void TFormMain::PublishTcpSettings() {
    // Both dialogs are read together into one snapshot of the TCP settings, which is then
    // published.
    TcpSettings.Publish(TcpSettingsFromDialogs(*comm_->FormConfigure, *comm_->FormAdvance));
}

namespace {

// Why a monitoring file was not loaded: `missing`, the text of a file that is not there, or, for a
// FIFO, a device or a folder of the name, that it cannot be read, naming it.
QString NotLoadedText(const std::string& path, const QString& missing) {
    // A regular file, or a name with nothing behind it, gets the given missing-file text. Anything
    // else gets the cannot-read text naming the path.
    return IsRegularOrAbsent(path) ? missing : CannotReadFileText(path);
}

}  // namespace

void TFormMain::OpenCommandLineFile(const std::string& argument) {
    // The two checks are independent, so a name containing both ".mon" and ".hst" is handled both
    // ways.
    if (Contains(argument, ".mon") || Contains(argument, ".MON")) {
        if (!LoadMonitorFile(argument))
            ShowMessageText(NotLoadedText(argument, Cp1252::ToQString(Messages[Msg::FilePrefix]) +
                                                        PathText::ToWidget(argument) +
                                                        Cp1252::ToQString(Messages[Msg::FileMissingSuffix])));
    }
    if (Contains(argument, ".hst") || Contains(argument, ".HST"))
        Files().OpenFileWindow(argument);
    // Afterwards the active child, when it is a graph or file window, runs its own activation.
    if (MdiChild* child = ActiveChild())
        if (child->Kind() == ChildKind::Graph || child->Kind() == ChildKind::File)
            child->FormActivate();
}

bool TFormMain::LoadMonitorFile(const std::string& path) {
    if (!Monitor().LoadMonitorFile(path))
        return false;
    PublishTcpSettings();  // the file's communication settings are in the dialogs now
    return true;
}

void TFormMain::ItemOpenClick() {
    Ui::FileRequest request;
    request.caption = Cp1252::ToQString(Messages[40]);
    request.filter = Cp1252::ToQString(Messages[3] + "|" + Messages[2]);
    request.defaultExt = "hst";
    const auto answer = Ui::Get().OpenFile(request);
    if (!answer)
        return;
    // The kind follows the filter left selected, not the name's extension.
    const std::string path = PathText::FromWidget(answer->path);
    // Example: choosing a file with the filter at index 1 selected opens it as a recording even if
    // its name ends in ".mon".
    if (answer->filterIndex == 1) {
        Tables().BringFirstFileWindowForward();
        Files().OpenFileWindow(path);
        return;
    }
    // A monitoring file is refused while another monitoring window is open, and nothing is deleted
    // or loaded.
    if (HasOtherMonitorWindow(nullptr)) {
        Ui::Get().Error(Cp1252::ToQString(Messages[Msg::Attention]), Cp1252::ToQString(Messages[72]));
        return;
    }
    // Configured devices are deleted before the load, even when the load then fails.
    Devices().DeleteConfiguredDevices();
    if (!LoadMonitorFile(path))
        ShowMessageText(NotLoadedText(path, Cp1252::ToQString(Messages[Msg::FileMissing])));
}

void TFormMain::ItemMergeGraphicClick() { mergeJoin_->Commands().Merge(); }

void TFormMain::ItemJoinGraphicClick() { mergeJoin_->Commands().Join(); }

MdiChild* TFormMain::OpenFileWindow(const std::string& path, const CDevice* downloadSource, int pens,
                                    const INCORP_GRAPH* request) {
    // A non-empty path only opens through the file service and gives null. An empty path makes a
    // new recording window.
    if (!path.empty()) {
        Files().OpenFileWindow(path);
        return nullptr;
    }
    bool currentOpen = false;
    // True once any child is a file window whose widget's object name contains "FormFile".
    for (QMdiSubWindow* window : ChildrenInIndexOrder()) {
        auto* child = dynamic_cast<MdiChild*>(window->widget());
        currentOpen = currentOpen || (child && child->Kind() == ChildKind::File &&
                                      window->widget()->objectName().contains("FormFile"));
    }
    // Whether a request was given, the pen count and that flag choose the generation for the new
    // recording.
    return Files().OpenRecordingWindow(GenerationWithoutFile(request != nullptr, pens, currentOpen),
                                       downloadSource, request);
}

void TFormMain::OpenCollectedFiles(std::vector<std::string> paths) {
    for (const std::string& path : paths) {
        // The first file window is brought forward again before each path is opened.
        Tables().BringFirstFileWindowForward();
        OpenFileWindow(path, nullptr, 0, nullptr);
    }
}

void TFormMain::ItemDeviceConfigureClick() { comm_->ConfigureDevices(); }

std::optional<HistoryGeneration> TFormMain::FileFormatOf(const std::string& path) { return GenerationOfFile(path); }

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Runs on every activation of the frame, and FormActivate acts only on the first one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { FormActivate(); });
}

void TFormMain::FormActivate() {
    if (!FirstActivate)
        return;
    FirstActivate = false;
    // The splash is a child of the frame and is created only once, because FirstActivate is
    // cleared first.
    splash_ = new TSplashForm(this);
    splash_->show();
}

// ---- state services -------------------------------------------------------------------------

std::vector<QMdiSubWindow*> TFormMain::ChildrenInIndexOrder() const {
    // StackingOrder lists windows bottom to top, and reversing it puts the topmost first. For
    // example, a stack [A, B, C] with C on top gives [C, B, A].
    QList<QMdiSubWindow*> stacked = mdi_->subWindowList(QMdiArea::StackingOrder);
    return std::vector<QMdiSubWindow*>(stacked.rbegin(), stacked.rend());
}

QWidget* TFormMain::ActiveChildWidget() const {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    if (!active) {
        // The frame itself may be inactive; the topmost child is then the one the commands mean.
        const auto children = ChildrenInIndexOrder();
        active = children.empty() ? nullptr : children.front();
    }
    return active ? active->widget() : nullptr;
}

// Null when there is no child or when the widget is not an MdiChild.
MdiChild* TFormMain::ActiveChild() const { return dynamic_cast<MdiChild*>(ActiveChildWidget()); }

bool TFormMain::HasOtherMonitorWindow(const QWidget* skip) const {
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* child = dynamic_cast<MdiChild*>(window->widget());
        // `skip` lets a window leave itself out of the count, and nullptr counts every graph
        // window.
        if (child && child->Kind() == ChildKind::Graph && window->widget() != skip)
            return true;
    }
    return false;
}

bool TFormMain::HasOtherFileWindow(const QWidget* skip) const {
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        auto* child = dynamic_cast<MdiChild*>(window->widget());
        if (child && child->Kind() == ChildKind::File && window->widget() != skip)
            return true;
    }
    return false;
}

void TFormMain::HidePenMenu() {
    // Every pen item is disabled and hidden, and the pens submenu is disabled as well.
    for (QAction* pen : PenMenuItems) {
        pen->setEnabled(false);
        pen->setVisible(false);
    }
    if (auto* pens = findChild<QMenu*>("PenasMenuItem"))
        pens->setEnabled(false);
}

void TFormMain::SetPenItem(int index, const std::string& caption, bool shown) {
    // at() throws for an index outside PenMenuItems. A hidden item keeps its old caption.
    QAction* item = PenMenuItems.at(static_cast<std::size_t>(index));
    if (shown)
        item->setText(Cp1252::ToQString(caption));
    item->setEnabled(shown);
    item->setVisible(shown);
}

void TFormMain::EnablePenMenu() {
    if (auto* pens = findChild<QMenu*>("PenasMenuItem"))
        pens->setEnabled(true);
}

bool TFormMain::NewMonitorWindow(int mode) { return monitorWindows_->NewMonitorWindow(mode); }

void TFormMain::ReopenTcpLink() { ::ReopenTcpLink(Link(), TcpSettings); }

void TFormMain::PollDevices() { ::PollDevices(PollIndex, PollReadCount, *pollEnvironment_); }

// ---- status timer and communication by hand ------------------------------------------------

void TFormMain::ApplyCommandEnabling(const CommandEnabling& enabling) {
    // Names with no matching action are skipped.
    for (const auto& [name, enabled] : enabling.commands)
        if (QAction* action = findChild<QAction*>(QString::fromStdString(name)))
            action->setEnabled(enabled);
}

void TFormMain::TimerMainTimer() {
    statusLabel_->setText(Cp1252::ToQString(Link().StatusText()));
    // Recomputed each second from the current monitor, file and collect counts.
    const CommandEnabling enabling = ComputeCommandEnabling({MonitorWindowCount, FileWindowCount, CollectCount});
    ApplyCommandEnabling(enabling);
    // The idle link is closed only when the computed enabling asks for it.
    if (enabling.closeIdleLink)
        CloseIdleLink(Link());
}

void TFormMain::SButtonPlayCommClick() {
    // The thread is started only when it exists and is not already active. The buttons switch and
    // the recorders restart in every case.
    if (ThreadMain && !ThreadMain->GetActive())
        ThreadMain->SetActive(true);
    findChild<QAction*>("SButtonPlayComm")->setEnabled(false);
    findChild<QAction*>("SButtonStopComm")->setEnabled(true);
    Monitor().RestartRecorders();
}

void TFormMain::SButtonStopCommClick() {
    if (ThreadMain && ThreadMain->GetActive())
        ThreadMain->SetActive(false);
    // Waits up to AcquisitionWaitLimit for the pass in progress. On timeout the user is told, and
    // the buttons and recorders still switch to stopped.
    if (!HandOver.WaitPassDone(AcquisitionWaitLimit))
        ShowMessageText(Cp1252::FromUtf8(
            "A aquisição não responde. A comunicação será interrompida quando a leitura em curso terminar."));
    findChild<QAction*>("SButtonPlayComm")->setEnabled(true);
    findChild<QAction*>("SButtonStopComm")->setEnabled(false);
    Monitor().StopRecorders();
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        guarded([] { HelpOpener().Open(QStringLiteral("Plotmir.chm")); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// ---- close ----------------------------------------------------------------------------------

void TFormMain::closeEvent(QCloseEvent* event) {
    // Once FormClose has run, every close is accepted without asking.
    if (shutDown_) {
        event->accept();
        return;
    }
    bool allowed = false;
    // `allowed` starts false, so the close goes ahead only when FormCloseQuery returns true.
    guarded([&] { allowed = FormCloseQuery(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    guarded([this] { FormClose(); });
    event->accept();
}

bool TFormMain::FormCloseQuery() {
    // The first monitoring window, front to back, whose close is not yet confirmed decides. Its
    // answer is stored on it and returned, so no later window is asked in that round.
    for (QMdiSubWindow* window : ChildrenInIndexOrder()) {
        auto* monitor = dynamic_cast<MonitorChild*>(window->widget());
        if (!monitor || monitor->CloseConfirmed())
            continue;
        const bool yes = AskYesNo(monitor->CloseQuestion());
        monitor->SetCloseConfirmed(yes);
        return yes;
    }
    return true;
}

void TFormMain::FormClose() {
    if (shutDown_)
        return;
    shutDown_ = true;
    // The acquisition thread is stopped first, before any window, link or device is touched.
    const bool acquisitionStopped = StopAndDeleteWorkerThread(ThreadMain, AcquisitionWaitLimit);
    timerMain_->stop();
    // The frame's close is confirmed: every monitoring window closes without asking again.
    for (QMdiSubWindow* window : ChildrenInIndexOrder())
        if (auto* monitor = dynamic_cast<MonitorChild*>(window->widget())) {
            // Marked closing and confirmed before any window is closed below.
            monitor->SetClosing(true);
            monitor->SetCloseConfirmed(true);
        }
    for (QMdiSubWindow* window : ChildrenInIndexOrder())
        if (!window->close())
            delete window;  // a window that still refuses must not outlive the devices it shows
    // A pass that did not end still holds the link and the devices: neither is touched under it.
    CloseIdleLink(Link());
    // Devices are deleted only when the acquisition thread stopped within the limit.
    if (acquisitionStopped)
        Devices().DeleteConfiguredDevices();
    UnloadLanguage();
    // The debug flag is written while the store is still open, and a failed write is reported.
    if (Registry && !WriteDebugFlag(*Registry, Messages, DebugEnabled))
        ShowSettingsNotSaved(Messages);
    Registry.reset();
    // The history thread is stopped only after the settings store is released.
    const bool historyStopped = StopAndDeleteWorkerThread(ThreadHist, AcquisitionWaitLimit);
    // True when either thread failed to stop in time. The device lists are then kept rather than
    // freed.
    workerLetGo_ = !(acquisitionStopped && historyStopped);
    Constante.reset();
    if (!workerLetGo_)
        Devices().FreeDeviceLists();
}
