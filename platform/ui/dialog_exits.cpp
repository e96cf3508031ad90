#include "platform/ui/dialog_exits.h"

#include "platform/ui/window_manager_close.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

namespace {

bool IsEscape(QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
}

// A close the window system asks for (the close box, the window manager's close key), not the
// program's own close() of a dialog that ends.
bool IsCloseBox(QEvent* event) { return event->type() == QEvent::Close && event->spontaneous(); }

void Press(QAbstractButton* button)
{
    if (button && button->isEnabled() && button->isVisible())
        button->click();
}

// Takes Esc and the close box of the dialog it belongs to. The key reaches it after the focused
// control has left it (an open drop-down or an edited cell keeps its own Esc).
class ExitFilter : public QObject {
public:
    enum class Way { PressCancel, Nothing, Frame };

    ExitFilter(QDialog& dialog, Way escape, Way closeBox, QAbstractButton* cancel)
        : QObject(&dialog), escape_(escape), closeBox_(closeBox), cancel_(cancel)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (IsEscape(event)) {
            if (escape_ == Way::PressCancel)
                Press(cancel_);
            return true;
        }
        if (IsCloseBox(event) && closeBox_ != Way::Frame) {
            event->ignore();
            // Pressed once the window system's close is over: the Cancel handler may close the
            // dialog itself.
            if (closeBox_ == Way::PressCancel)
                QMetaObject::invokeMethod(this, [this] { Press(cancel_); }, Qt::QueuedConnection);
            return true;
        }
        return false;
    }

private:
    Way escape_;
    Way closeBox_;
    QPointer<QAbstractButton> cancel_;
};

// Esc and the close box do nothing while a job runs in the window. Installed after the window's
// own filters, it sees their events first.
class JobGuard : public QObject {
public:
    explicit JobGuard(QWidget& window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (IsEscape(event))
            return true;
        if (IsCloseBox(event)) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Esc and the close box given while input was held, dropped as the event loop hands that input out
// once the work is over. The close box is told by the window system's own request (the program's
// close() of a window reaches the window as the same close event).
class HeldInputGate : public QObject, public QAbstractNativeEventFilter {
public:
    static HeldInputGate& Instance()
    {
        static QPointer<HeldInputGate> gate;
        if (!gate)
            gate = new HeldInputGate(QCoreApplication::instance());
        return *gate;
    }

    void Hold() { ++holding_; }

    void Release()
    {
        --holding_;
        if (!handOutPosted_) {
            handOutPosted_ = true;
            QMetaObject::invokeMethod(this, [this] { HandOut(); }, Qt::QueuedConnection);
        }
    }

    // Work that held the input without looking at any event has just returned: what the window
    // system gives next, before the hand-out runs, was given during the work too.
    void DropUntilHandedOut()
    {
        BeginDropping();
        QMetaObject::invokeMethod(
            this,
            [this] {
                HandOut();
                EndDropping();
            },
            Qt::QueuedConnection);
    }

    bool eventFilter(QObject*, QEvent* event) override { return IsEscape(event); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        return IsWindowManagerClose(eventType, message);
    }

private:
    // The window system hands input over in more than one pass (read from its connection, then
    // delivered to the windows); a bound for a program whose timers keep every pass busy.
    static constexpr int HandOutPasses = 10;

    explicit HeldInputGate(QObject* parent) : QObject(parent) {}

    // Runs from the event loop: a posted event, handled before the window system's input, once the
    // work has returned (inside work that still holds input it waits for that work's release). Work
    // started by the input handed out holds its own, handed out in turn.
    void HandOut()
    {
        handOutPosted_ = false;
        if (holding_ > 0)
            return;
        BeginDropping();
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        for (int pass = 0; dispatcher && pass < HandOutPasses; ++pass)
            if (!dispatcher->processEvents(QEventLoop::AllEvents))
                break;
        EndDropping();
    }

    // Esc and the window manager's close are dropped while at least one dropping is begun.
    void BeginDropping()
    {
        if (dropping_++ == 0) {
            QCoreApplication::instance()->installEventFilter(this);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }

    void EndDropping()
    {
        if (--dropping_ == 0) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
            QCoreApplication::instance()->removeEventFilter(this);
        }
    }

    int holding_ = 0;
    int dropping_ = 0;
    bool handOutPosted_ = false;
};

}  // namespace

void ExitByCancel(QDialog& dialog, QAbstractButton& cancel)
{
    new ExitFilter(dialog, ExitFilter::Way::PressCancel, ExitFilter::Way::PressCancel, &cancel);
}

void ExitOnlyByButtons(QDialog& dialog)
{
    dialog.setWindowFlags((dialog.windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    new ExitFilter(dialog, ExitFilter::Way::Nothing, ExitFilter::Way::Nothing, nullptr);
}

void ExitByOkOrFrame(QDialog& dialog)
{
    new ExitFilter(dialog, ExitFilter::Way::Nothing, ExitFilter::Way::Frame, nullptr);
}

void ExitAsJobProgress(QDialog& dialog, QAbstractButton* cancel)
{
    new ExitFilter(dialog, ExitFilter::Way::PressCancel, ExitFilter::Way::Nothing, cancel);
}

WindowJob::WindowJob(QWidget& window) : guard_(std::make_unique<JobGuard>(window)) {}

WindowJob::~WindowJob() = default;

HeldInput::HeldInput() { HeldInputGate::Instance().Hold(); }

HeldInput::~HeldInput() { HeldInputGate::Instance().Release(); }

void DropExitsHeldByWork() { HeldInputGate::Instance().DropUntilHandedOut(); }
