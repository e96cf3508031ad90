/*
 * Implements CollectUi for the download on Qt. Messages go through the Ui service. Each busy
 * cursor is paired with a UserJob on a stack. Pauses run a local event loop that holds back user
 * input. Progress shows in a QProgressDialog with no Cancel button or label, deleted with the
 * object that OpenProgress returns.
 */
#include "main/history/forms/qt_collect_ui.h"

#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/paint_while_busy.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

namespace {

const QString kCaption = QStringLiteral("Plotmira");

class QtProgressDisplay : public ProgressDisplay {
public:
    // Shows at once (minimum duration 0) and never resets or closes itself on reaching the
    // maximum, so it lasts exactly as long as this object.
    explicit QtProgressDisplay(QWidget* owner) : dialog_(new QProgressDialog(owner)) {
        dialog_->setWindowTitle(kCaption);
        dialog_->setCancelButton(nullptr);
        dialog_->setLabel(nullptr);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setRange(0, 100);
        dialog_->setValue(0);
        dialog_->setWindowState(Qt::WindowNoState);
        ExitAsJobProgress(*dialog_, nullptr);  // the download offers no Cancel
        dialog_->show();
        dialog_->raise();
    }
    // QPointer is null if Qt already deleted the dialog, for instance with its owner, and deleting
    // null does nothing.
    ~QtProgressDisplay() override { delete dialog_.data(); }

    void SetRange(int minimum, int maximum) override {
        // A reversed range is ignored; a valid one also puts the bar back at its minimum.
        if (dialog_ && minimum <= maximum) {
            dialog_->setRange(minimum, maximum);
            dialog_->setValue(minimum);
        }
    }
    void SetPosition(int value) override {
        // Only a changed value is set; a dialog already gone is skipped.
        if (dialog_ && dialog_->value() != value)
            dialog_->setValue(value);
    }
    void PostToUi(std::function<void()> job) override {
        // Queued on the dialog: dropped by Qt once the dialog is gone.
        QMetaObject::invokeMethod(dialog_.data(), std::move(job), Qt::QueuedConnection);
    }

private:
    QPointer<QProgressDialog> dialog_;
};

}  // namespace

void QtCollectUi::ShowMessage(const std::string& text) { Ui::Get().Information(kCaption, Cp1252::ToQString(text)); }

// Each true pushes one override cursor and one UserJob, and each false pops one of each, so calls
// must pair and nest; without an owner the job is made with no widget.
void QtCollectUi::SetBusyCursor(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        jobs_.push_back(owner_ ? std::make_unique<UserJob>(*owner_) : std::make_unique<UserJob>());
    } else {
        QGuiApplication::restoreOverrideCursor();
        if (!jobs_.empty())
            jobs_.pop_back();
    }
}

void QtCollectUi::ProcessEvents() { QCoreApplication::processEvents(); }

void QtCollectUi::Pause(int milliseconds) {
    // A pause function set through SetPause replaces the whole wait.
    if (pause_) {
        pause_(milliseconds);
        return;
    }
    // Input waits for the pause, held for the download (UserJob).
    const HeldInput held;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // ExcludeUserInputEvents lets paint and timer events through while keys and clicks wait until
    // the loop ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<ProgressDisplay> QtCollectUi::OpenProgress() { return std::make_unique<QtProgressDisplay>(owner_); }
