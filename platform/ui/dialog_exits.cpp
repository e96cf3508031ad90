#include "platform/ui/dialog_exits.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

namespace {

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

    ExitFilter(QDialog& dialog, Way escape, Way closeBox, QAbstractButton* cancel, bool takesKeyboard = false)
        : QObject(&dialog), escape_(escape), closeBox_(closeBox), cancel_(cancel), takesKeyboard_(takesKeyboard)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::Show && takesKeyboard_) {
            // Without a window manager a window that is not modal gets the keyboard only when it
            // asks for it; the window system gives it once the window is mapped.
            auto* dialog = static_cast<QWidget*>(watched);
            if (!dialog->testAttribute(Qt::WA_ShowWithoutActivating))
                dialog->activateWindow();
            return false;
        }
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
    bool takesKeyboard_;
};

// The frame's title bar shows the title alone, where the window manager honours the hints: no close
// box, no minimise or maximise, no window menu. A help button has no counterpart on X, and Qt asks
// for the window menu along with it.
void TitleBarOnly(QDialog& dialog)
{
    dialog.setWindowFlags((dialog.windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace

bool IsEscape(QEvent* event)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
}

bool IsCloseBox(QEvent* event) { return event->type() == QEvent::Close && event->spontaneous(); }

void ExitByCancel(QDialog& dialog, QAbstractButton& cancel)
{
    new ExitFilter(dialog, ExitFilter::Way::PressCancel, ExitFilter::Way::PressCancel, &cancel);
}

void ExitOnlyByButtons(QDialog& dialog)
{
    TitleBarOnly(dialog);
    new ExitFilter(dialog, ExitFilter::Way::Nothing, ExitFilter::Way::Nothing, nullptr);
}

void ExitByOkOrFrame(QDialog& dialog)
{
    new ExitFilter(dialog, ExitFilter::Way::Nothing, ExitFilter::Way::Frame, nullptr);
}

void ExitAsJobProgress(QDialog& dialog, QAbstractButton* cancel)
{
    TitleBarOnly(dialog);
    const ExitFilter::Way way = cancel ? ExitFilter::Way::PressCancel : ExitFilter::Way::Nothing;
    new ExitFilter(dialog, way, way, cancel, cancel != nullptr);
}
