#include "platform/ui/keyboard_after_job.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Whether the X server's keyboard focus is on no window: none, the pointer's root, or a root window
// (where a hidden window's focus goes back to without a window manager). False off X.
bool KeyboardFocusOnNoWindow()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return false;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return true;
    for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen))
        if (screen.data->root == focus)
            return true;
    return false;
}

}  // namespace

KeyboardAfterJob::KeyboardAfterJob() : started_(QApplication::activeWindow())
{
    if (qApp)
        qApp->installEventFilter(this);
}

KeyboardAfterJob::~KeyboardAfterJob() { GiveBackIfLost(nullptr); }

bool KeyboardAfterJob::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget->isWindow())
            GiveBackIfLost(widget);
    }
    return false;
}

void KeyboardAfterJob::GiveBackIfLost(const QWidget* hidden)
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front || front == hidden || !front->isVisible())
        front = started_;
    if (!front || front == hidden || !front->isVisible() || !KeyboardFocusOnNoWindow())
        return;
    front->activateWindow();
}
