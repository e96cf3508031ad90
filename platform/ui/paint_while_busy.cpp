#include "platform/ui/paint_while_busy.h"

#include <QCoreApplication>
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

}  // namespace

void PaintWhileBusy(const QWidget* shown, int waitLimitMs)
{
    QCoreApplication::processEvents(NoInputNoTimers);
    if (!shown)
        return;
    QElapsedTimer waited;
    waited.start();
    while (shown->isVisible() && !Drawn(shown->window()) && waited.elapsed() < waitLimitMs) {
        QThread::msleep(PauseMs);
        QCoreApplication::processEvents(NoInputNoTimers);
    }
}
