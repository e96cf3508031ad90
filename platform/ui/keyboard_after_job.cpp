#include "platform/ui/keyboard_after_job.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* XConnection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Whether the X server's keyboard focus is on no window: none, the pointer's root, or a root window
// (where a hidden window's focus goes back to without a window manager). False off X.
bool KeyboardFocusOnNoWindow(xcb_connection_t* connection)
{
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

// The program's shown window that lies on top of the others on the screen, `except` aside; none
// when a window manager holds the windows in frames of its own.
QWidget* TopmostShownWindow(xcb_connection_t* connection, const QWidget* except)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return nullptr;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
    if (!tree)
        return nullptr;
    QWidget* topmost = nullptr;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int k = xcb_query_tree_children_length(tree) - 1; k >= 0 && !topmost; --k) {
        QWidget* window = QWidget::find(children[k]);
        if (window && window != except && window->isWindow() && window->isVisible() &&
            window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
            topmost = window;
    }
    std::free(tree);
    return topmost;
}

// A window of the program that has just hidden.
const QWidget* HiddenWindow(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return nullptr;
    const auto* widget = static_cast<const QWidget*>(watched);
    return widget->isWindow() ? widget : nullptr;
}

}  // namespace

void GiveKeyboardBackIfLost(const QWidget* hidden, QWidget* preferred)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || !KeyboardFocusOnNoWindow(connection))
        return;
    const auto shown = [hidden](const QWidget* window) { return window && window != hidden && window->isVisible(); };
    QWidget* front = QApplication::activeModalWidget();
    if (!shown(front))
        front = preferred;
    if (!shown(front))
        front = TopmostShownWindow(connection, hidden);
    if (front)
        front->activateWindow();
}

bool KeyboardAfterWindowHides::eventFilter(QObject* watched, QEvent* event)
{
    if (const QWidget* hidden = HiddenWindow(watched, event))
        GiveKeyboardBackIfLost(hidden);
    return false;
}

KeyboardAfterJob::KeyboardAfterJob() : started_(QApplication::activeWindow())
{
    if (qApp)
        qApp->installEventFilter(this);
}

KeyboardAfterJob::~KeyboardAfterJob() { GiveKeyboardBackIfLost(nullptr, started_); }

bool KeyboardAfterJob::eventFilter(QObject* watched, QEvent* event)
{
    if (const QWidget* hidden = HiddenWindow(watched, event))
        GiveKeyboardBackIfLost(hidden, started_);
    return false;
}
