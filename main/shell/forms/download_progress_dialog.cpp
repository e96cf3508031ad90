#include "main/shell/forms/download_progress_dialog.h"

#include "main/shell/forms/translation_ui.h"
#include "main/shell/forms/uprogress.h"
#include "platform/cp1252.h"
#include "platform/ui/paint_while_busy.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
constexpr int HeightWithCancel = 67;
}  // namespace

void ProgressDialogSink::HandlePendingEvents() const {
    if (input_ == PendingInput::Defer)
        HandleEventsHoldingInput();
    else
        QCoreApplication::processEvents();
}

void ProgressDialogSink::Show(const std::string& caption, const std::string& label) {
    // Input that waits from before the job was meant for what was on screen then: handed out before
    // the dialog shows this job, a click held for an earlier job's Cancel does not stop this one.
    if (input_ == PendingInput::Handle)
        HandlePendingEvents();
    dialog_.resize(dialog_.width(), HeightWithCancel);
    dialog_.setWindowTitle(Cp1252::ToQString(caption));
    dialog_.LabelColl->setText(Cp1252::ToQString(label));
    dialog_.SetRange(0, 100);
    dialog_.show();
    HandlePendingEvents();
}

void ProgressDialogSink::SetLabel(const std::string& label) {
    dialog_.LabelColl->setText(Cp1252::ToQString(label));
    HandlePendingEvents();
}

void ProgressDialogSink::SetBar(int percent) {
    dialog_.SetPosition(percent);
    HandlePendingEvents();
}

void ProgressDialogSink::Hide() { dialog_.hide(); }
