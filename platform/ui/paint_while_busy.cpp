#include "platform/ui/paint_while_busy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

constexpr QEventLoop::ProcessEventsFlags NoInputNoTimers =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
constexpr unsigned long PauseMs = 2;

// Exposed by the window system and drawn at that expose.
bool Drawn(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() && window->testAttribute(Qt::WA_Mapped);
}

bool AllDrawn(const QWidget* shown)
{
    if (shown && shown->isVisible() && !Drawn(shown->window()))
        return false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->isMinimized() && !Drawn(window))
            return false;
    return true;
}

}  // namespace

void PaintWhileBusy(const QWidget* shown, int waitLimitMs)
{
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents(NoInputNoTimers);
    while (!AllDrawn(shown) && waited.elapsed() < waitLimitMs) {
        QThread::msleep(PauseMs);
        QCoreApplication::processEvents(NoInputNoTimers);
    }
}
