/*
 * Watches one control's focus-out events and runs its exit handler inside the guard; a failing
 * handler puts the focus back on the control.
 */
#include "platform/ui/exit_handler.h"

#include "platform/ui/handler_guard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace {

class ExitWatcher : public QObject {
public:
    ExitWatcher(QWidget* control, std::function<void()> handler) : QObject(control), control_(control), handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the activation or a popup opening runs no handler, so a message
        // box shown by the handler cannot trigger it again.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Copied into a QPointer first, so the focus is only given back if the control outlived
        // the handler.
        const QPointer<QWidget> control = control_;
        if (!guarded(handler_) && control)
            control->setFocus();
        return false;
    }

private:
    QWidget* control_;
    std::function<void()> handler_;
};

}  // namespace

void OnExit(QWidget* control, std::function<void()> handler) { new ExitWatcher(control, std::move(handler)); }
