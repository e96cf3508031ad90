#include "platform/ui/paint_while_busy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

constexpr QEventLoop::ProcessEventsFlags NoTimersNoSockets =
    QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
constexpr unsigned long PauseMs = 2;

// Exposed by the window system and drawn at that expose.
bool Drawn(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() && window->testAttribute(Qt::WA_Mapped);
}

int holding = 0;
bool handOutPosted = false;

// Runs from the event loop once no work holds input: a posted call, handled before the window
// system's events. Inside work that still holds input it waits for that work's release.
void HandOut()
{
    handOutPosted = false;
    if (holding == 0)
        QCoreApplication::processEvents();
}

}  // namespace

HeldInput::HeldInput() { ++holding; }

HeldInput::~HeldInput()
{
    --holding;
    if (!handOutPosted && QCoreApplication::instance()) {
        handOutPosted = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), HandOut, Qt::QueuedConnection);
    }
}

void HandleEventsHoldingInput(QEventLoop::ProcessEventsFlags flags)
{
    const HeldInput held;
    QCoreApplication::processEvents(flags | QEventLoop::ExcludeUserInputEvents);
}

void PaintWhileBusy(const QWidget* shown, int waitLimitMs)
{
    HandleEventsHoldingInput(NoTimersNoSockets);
    if (!shown)
        return;
    QElapsedTimer waited;
    waited.start();
    while (shown->isVisible() && !Drawn(shown->window()) && waited.elapsed() < waitLimitMs) {
        QThread::msleep(PauseMs);
        HandleEventsHoldingInput(NoTimersNoSockets);
    }
}

void ThrottledBusyPaint::Shown(const QWidget* shown)
{
    PaintWhileBusy(shown);
    Painted();
}

void ThrottledBusyPaint::Step()
{
    if (sincePainted_.isValid() && sincePainted_.elapsed() < intervalMs_)
        return;
    PaintWhileBusy();
    Painted();
}

void ThrottledBusyPaint::Done()
{
    PaintWhileBusy();
    Painted();
}

void ThrottledBusyPaint::Painted() { sincePainted_.start(); }
