#pragma once

// A press on a shown window's close box, as the window system reports it (the window manager's
// close key alike): the close the window system asks of the window, then the events it leaves
// queued. Returns whether the window is still shown.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

inline bool PressCloseBox(QWidget& window)
{
    if (QWindow* handle = window.windowHandle()) {
        QCloseEvent close;
        QCoreApplication::sendEvent(handle, &close);
    }
    QCoreApplication::processEvents();
    return window.isVisible();
}
