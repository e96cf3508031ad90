/*
 * Connects the monitoring configuration dialog to the main window: the acquisition thread's run
 * flag and hand-over, the link opened from freshly loaded settings through a temporary
 * dump-services object, the model lookup in the device table, closing live windows and turning
 * Play back on. Its progress sink draws on the program-wide FormProgress dialog, which is
 * application-modal while shown. ReadsCancelled lets that dialog handle its input between reads
 * and then reports the cancel flag.
 */
#include "main/shell/forms/conf_monitor_services.h"

#include "main/device/cancel_flag.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/link_state.h"
#include "main/monitor/history_pass_gate.h"
#include "main/shell/forms/download_progress_dialog.h"
#include "main/shell/forms/dump_services.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QWidget>

bool ConfMonitorServices::AutoComm() const { return main_.AutoComm; }

// False when the main window has no acquisition thread.
bool ConfMonitorServices::AcquisitionActive() const { return main_.ThreadMain && main_.ThreadMain->GetActive(); }

void ConfMonitorServices::SetAcquisitionActive(bool active) {
    if (main_.ThreadMain)
        main_.ThreadMain->SetActive(active);
}

void ConfMonitorServices::WaitPassDone() { main_.HandOver.WaitPassDone(main_.AcquisitionWaitLimit); }

bool ConfMonitorServices::LinkOpen() { return DDM_IfDriverExist(); }

bool ConfMonitorServices::OpenLink() {
    main_.Comm().FormConfigure->ComboPortDropDown();
    LoadCommSettings(main_.Comm());
    // The TCP settings read from the just-loaded dialogs are published before the open, which then
    // waits up to the main window's limit.
    main_.PublishTcpSettings();
    return DialogDumpServices(main_.Comm(), main_.HandOver, main_.AcquisitionWaitLimit).EnsureLinkOpen();
}

TDateTime ConfMonitorServices::Today() const { return DelphiTime::Now(); }

HistoryPassGate& ConfMonitorServices::Gate() { return HistoryGate(); }

std::string ConfMonitorServices::ModelOfLabel(const std::string& label) {
    // A temporary dump-services object suffices here, as the lookup only reads the configure
    // dialog's table.
    return DialogDumpServices(main_.Comm(), main_.HandOver).ModelOfLabel(label);
}

// A window that is not a widget is ignored; an MDI child is closed through its subwindow frame, so
// the frame closes as well.
void ConfMonitorServices::CloseWindow(MonitorWindow* window) {
    auto* widget = dynamic_cast<QWidget*>(window);
    if (!widget)
        return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        frame->close();
    else
        widget->close();
}

void ConfMonitorServices::EnablePlayWhenIdle() {
    QAction* play = main_.findChild<QAction*>("SButtonPlayComm");
    QAction* stop = main_.findChild<QAction*>("SButtonStopComm");
    // Play is enabled only when Play and Stop are both disabled; if either one is enabled, both
    // are left as they are.
    if (play && stop && !play->isEnabled() && !stop->isEnabled())
        play->setEnabled(true);
}

namespace {
// Painting the dialog during a read leaves the user's input for the next look at Cancel.
template <class Use>
void OnSharedDialog(Use use) {
    // Without a FormProgress every progress call does nothing; each call wraps the shared dialog
    // in a new sink that defers input.
    if (FormProgress) {
        ProgressDialogSink sink(*FormProgress, ProgressDialogSink::PendingInput::Defer);
        use(sink);
    }
}
}  // namespace

void ConfMonitorServices::SharedProgress::Show(const std::string& caption, const std::string& label) {
    // Made application-modal only as it first shows, so a dialog that is already visible keeps the
    // modality it has.
    if (FormProgress && !FormProgress->isVisible())
        FormProgress->setWindowModality(Qt::ApplicationModal);
    OnSharedDialog([&](DownloadProgress& sink) { sink.Show(caption, label); });
}

void ConfMonitorServices::SharedProgress::SetLabel(const std::string& label) {
    OnSharedDialog([&](DownloadProgress& sink) { sink.SetLabel(label); });
}

void ConfMonitorServices::SharedProgress::SetBar(int percent) {
    OnSharedDialog([&](DownloadProgress& sink) { sink.SetBar(percent); });
}

void ConfMonitorServices::SharedProgress::Hide() {
    OnSharedDialog([](DownloadProgress& sink) { sink.Hide(); });
    // Set back to non-modal after hiding, which lets the next Show make it modal again.
    if (FormProgress)
        FormProgress->setWindowModality(Qt::NonModal);
}

// The input waiting goes to the progress dialog alone, which is modal while it shows the reads; the
// program's timers and sockets wait until the reads are over.
bool ConfMonitorServices::ReadsCancelled() {
    // Events are processed only while the dialog is visible, leaving out socket notifiers and X11
    // timers, so a pending Cancel press is handled before the flag is read.
    if (FormProgress && FormProgress->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    return g_CancelFlag.load();
}
