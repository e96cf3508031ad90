/*
 * Creates the live chart windows as MDI children of the main window, and answers their host
 * interface by forwarding to the main window's preferences, acquisition thread, menus and shared
 * window counter. The constructor builds the pen, constants and monitoring configuration dialogs
 * and registers the configuration dialog with the device configuration form. It then wires the
 * main window's menu actions to handlers that act on whichever chart window is active.
 * NewMonitorWindow enforces the window limit and raises the shared count before it builds a
 * window. The destructor detaches the configuration dialog from the device form before the owned
 * dialogs are destroyed.
 */
#include "main/shell/forms/monitor_window_opener.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/shell/forms/conf_monitor_services.h"
#include "main/monitor/forms/uconfconst.h"
#include "main/monitor/forms/upenconf.h"
#include "main/monitor/monitor_config_dialog.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/umain.h"
#include "main/frame/preferences.h"
#include "main/views/chart_zoom.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/cp1252.h"
#include "platform/ui/handler_guard.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// Upper bound on MonitorWindowCount; NewMonitorWindow refuses the request that would open a ninth
// window.
constexpr int kMaxMonitorWindows = 8;
// Indices into the main window's message table: the text NoneText returns, the refusal shown at
// the limit, and the caption prefix to which the window number is appended.
constexpr int kNoneMessage = 34;
constexpr int kTooManyMessage = 38;
constexpr int kCaptionMessage = 39;
constexpr int kConfigurationCaption = 9;  // "Configuração de Penas"
}  // namespace

// formConfMonitor_ is built from *confServices_, so confServices_ must stay declared before it in
// the class to be constructed first.
MonitorWindowOpener::MonitorWindowOpener(TFormMain& main)
    : main_(main), penDialog_(std::make_unique<TFormPenConf>(&main)),
      constDialog_(std::make_unique<TFormConfConst>(&main)),
      confServices_(std::make_unique<ConfMonitorServices>(main)),
      formConfMonitor_(std::make_unique<TFormConfMonitor>(*confServices_, &main)) {
    // Makes the configuration dialog a separate top-level window although its parent is the main
    // window.
    formConfMonitor_->setWindowFlag(Qt::Window);
    // confMonitor_ starts at the owned dialog; SetConfMonitor may later point it at another dialog
    // that this class does not own.
    confMonitor_ = formConfMonitor_.get();
    // A search takes the link settings the communication dialogs hold at that moment.
    formConfMonitor_->ChannelSearch = [&main](const CDevice& device, T_canais_VIRN2& entry) {
        // main is captured by reference, so the main window must outlive the configuration dialog.
        return SearchOverOwnConnection(ChannelSearchLinkFromDialogs(main.Comm()))(device, entry);
    };
    // Lets the device configuration form reach the monitoring configuration dialog; the destructor
    // clears this again so the form keeps no pointer to the destroyed dialog.
    main.Comm().FormConfigure->SetMonitorPens(formConfMonitor_.get());
    main.Comm().FormConfigure->UpdateDeviceList();
    // Connected last, once every dialog exists, because the handlers use confMonitor_ and the
    // dialogs.
    ConnectCommands();
}

MonitorWindowOpener::~MonitorWindowOpener() {
    main_.Comm().FormConfigure->SetMonitorPens(nullptr);
    // Clears the dialog's tag and hides it before the unique_ptr members destroy it.
    formConfMonitor_->SetTag(nullptr);
    formConfMonitor_->hide();
}

bool MonitorWindowOpener::NewMonitorWindow(int mode) {
    if (main_.MonitorWindowCount >= kMaxMonitorWindows) {
        ShowMessageText(main_.Messages[kTooManyMessage]);
        return false;
    }
    // The count is raised before the caption is built, so the caption carries the new count: with
    // two windows open, the third gets the caption prefix followed by "3".
    ++main_.MonitorWindowCount;
    const std::string caption = main_.Messages[kCaptionMessage] + std::to_string(main_.MonitorWindowCount);
    // The window is handed to the MDI area; WA_DeleteOnClose on its frame deletes both frame and
    // window when it is closed.
    auto* window = new TFormGraph(*this, std::make_unique<CConstante>(), mode, caption);
    main_.LastFormGraph = window;
    QMdiSubWindow* frame = main_.mdiArea()->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The frame takes the chart window's own size.
    frame->resize(window->size());
    try {
        // An empty result, meaning no stored choice, leaves the window state as it is.
        if (const auto maximized = ReadChartMaximized(PrefsIniPath()))
            frame->setWindowState(*maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    } catch (...) {
        // An unreadable preferences file leaves the window in its default state.
    }
    window->show();
    // Activation emits subWindowActivated, which the connection made in ConnectCommands turns into
    // the window's WindowActivated.
    main_.mdiArea()->setActiveSubWindow(frame);
    return true;
}

void MonitorWindowOpener::ItemDeviceMonitorClick() {
    // History appending is switched off even when the new window is then refused at the limit.
    if (confMonitor_)
        confMonitor_->SetAppendHistory(false);
    // At the limit, or with no configuration dialog, the configuration dialog is not shown.
    if (!NewMonitorWindow(0) || !confMonitor_)
        return;
    // The new window's configuration is edited at once: the dialog comes forward with the focus.
    confMonitor_->SetCaption(Cp1252::ToQString(main_.Messages[kConfigurationCaption]));
    confMonitor_->ShowDialog();
}

TFormGraph* MonitorWindowOpener::ActiveMonitorWindow() const {
    // Null when there is no active child or when the active child is not a live chart window.
    return dynamic_cast<TFormGraph*>(main_.ActiveChildWidget());
}

void MonitorWindowOpener::ConnectCommands() {
    // Actions are found by object name, and a name that is not found is skipped without error;
    // every handler runs inside guarded.
    auto onItem = [this](const char* name, auto command) {
        if (QAction* item = main_.findChild<QAction*>(name))
            QObject::connect(item, &QAction::triggered, &main_, [command] { guarded(command); });
    };
    onItem("ItemDeviceMonitor", [this] { ItemDeviceMonitorClick(); });
    onItem("MonitorMenu", [this] {
        if (TFormGraph* window = ActiveMonitorWindow())
            window->Chart1DblClick();
    });
    // The chart's own percentage zoom switches the automatic scale off; 100 % is its undo-zoom.
    auto onLiveWindow = [this, onItem](const char* name, void (*operation)(TFormGraph&)) {
        onItem(name, [this, operation] {
            if (TFormGraph* window = ActiveMonitorWindow())
                operation(*window);
        });
    };
    // Zoom in and out pass 120 and 80 to ZoomedByPercent together with the chart's current axes.
    onLiveWindow("ItemZoomIn", [](TFormGraph& w) { w.Chart1Zoom(ZoomedByPercent(w.Chart1()->Axes(), 120)); });
    onLiveWindow("ItemZoomOut", [](TFormGraph& w) { w.Chart1Zoom(ZoomedByPercent(w.Chart1()->Axes(), 80)); });
    onLiveWindow("Item100percent", [](TFormGraph& w) { w.Chart1UndoZoom(); });
    // at() throws when PenMenuItems holds fewer than kLivePenCount items; k is captured by value,
    // so each item opens its own pen.
    for (int k = 0; k < kLivePenCount; ++k)
        QObject::connect(main_.PenMenuItems.at(static_cast<std::size_t>(k)), &QAction::triggered, &main_, [this, k] {
            guarded([this, k] {
                if (TFormGraph* window = ActiveMonitorWindow())
                    window->ShowPenDialog(k);
            });
        });
    // A null frame, when no child is active, or a child that is not a chart window is ignored.
    QObject::connect(main_.mdiArea(), &QMdiArea::subWindowActivated, &main_, [](QMdiSubWindow* frame) {
        if (auto* window = frame ? dynamic_cast<TFormGraph*>(frame->widget()) : nullptr)
            guarded([window] { window->WindowActivated(); });
    });
}

std::uint32_t MonitorWindowOpener::GraphColor() const { return static_cast<std::uint32_t>(main_.GraphColor); }
std::uint32_t MonitorWindowOpener::GridColor() const { return static_cast<std::uint32_t>(main_.GridColor); }
bool MonitorWindowOpener::ScaleAuto() const { return main_.ScaleAuto; }
TDateTime MonitorWindowOpener::WindowSize() const { return main_.WindowSize; }
std::uint32_t MonitorWindowOpener::AlarmColor() const { return static_cast<std::uint32_t>(main_.AlarmColor); }
int MonitorWindowOpener::AlarmWidth() const { return main_.AlarmWidth; }
bool MonitorWindowOpener::AlarmDotted() const { return main_.AlarmDotted; }

int MonitorWindowOpener::AcquisitionInterval() const {
    // Without an acquisition thread, 1000 is reported.
    return main_.ThreadMain ? main_.ThreadMain->GetInterval() : 1000;
}

// Reports inactive without a thread, and SetAcquisitionActive then does nothing.
bool MonitorWindowOpener::AcquisitionActive() const { return main_.ThreadMain && main_.ThreadMain->GetActive(); }

void MonitorWindowOpener::SetAcquisitionActive(bool active) {
    if (main_.ThreadMain)
        main_.ThreadMain->SetActive(active);
}

bool MonitorWindowOpener::WaitPassDone(std::chrono::milliseconds limit) { return main_.HandOver.WaitPassDone(limit); }

void MonitorWindowOpener::DisablePlayStop() {
    // Both play and stop actions are disabled; any that is not found is skipped.
    for (const char* name : {"SButtonPlayComm", "SButtonStopComm"})
        if (QAction* button = main_.findChild<QAction*>(name))
            button->setEnabled(false);
}

// Returns a reference, so host callers change the same counter that NewMonitorWindow checks and
// raises.
int& MonitorWindowOpener::MonitorWindowCount() { return main_.MonitorWindowCount; }
std::string MonitorWindowOpener::NoneText() const { return main_.Messages[kNoneMessage]; }

void MonitorWindowOpener::SetPenItem(int index, const std::string& caption, bool shown) {
    main_.SetPenItem(index, caption, shown);
}

void MonitorWindowOpener::EnablePenMenu() { main_.EnablePenMenu(); }

void MonitorWindowOpener::EnableMonitorMenu(bool enabled) {
    if (QAction* item = main_.findChild<QAction*>("MonitorMenu"))
        item->setEnabled(enabled);
}

void MonitorWindowOpener::HidePenMenu() { main_.HidePenMenu(); }
bool MonitorWindowOpener::HasOtherMonitorWindow(const QWidget* skip) const { return main_.HasOtherMonitorWindow(skip); }
// Forwards to the main window's HasOtherFileWindow2.
bool MonitorWindowOpener::HasOtherFileWindow(const QWidget* skip) const { return main_.HasOtherFileWindow2(skip); }
