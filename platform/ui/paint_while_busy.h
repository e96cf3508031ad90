#pragma once

#include <QElapsedTimer>
#include <QEventLoop>

class QWidget;

// Lets the program's windows be drawn while its UI thread is busy with blocking work, such as a
// transfer over a serial line that keeps the thread until it ends. `show(); repaint();` draws
// nothing on X: a window is drawn only once the window system has exposed it, and that is an
// event. Here the window system's events other than input are handled (exposes, and the paints
// they and the work's own updates ask for); user input, timers and socket notifiers wait until
// the event loop runs again, so no handler of the program starts in the middle of the work (HeldInput).
// The work is a job (UserJob), which decides what becomes of Esc and the close box given meanwhile.
//
// Each call handles the events waiting once. A window just shown (`shown`) is waited for as well,
// at most waitLimitMs, until the window system has exposed it, so that it is drawn before the work
// goes on. No other window is waited for: one that the window system does not expose (a window
// manager may keep a window unmapped) would hold every step of the work for the whole limit.
void PaintWhileBusy(const QWidget* shown = nullptr, int waitLimitMs = 500);

// Handles the events waiting once, of the kinds `flags` lets through, user input always held: it
// reaches its windows once the event loop runs again, as the job around the work (UserJob) lets
// it. For busy work that lets timers or sockets run too.
void HandleEventsHoldingInput(QEventLoop::ProcessEventsFlags flags = {});

// While it lives, work looks at the window system's events with user input excluded: what the user
// gives meanwhile waits. The window system keeps what waits where the event loop does not look again
// until another event comes: once no work holds input, the event loop hands it out as soon as it
// runs. What becomes of Esc and the close box given meanwhile is the job's (UserJob).
class HeldInput {
public:
    HeldInput();
    ~HeldInput();
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;
};

// PaintWhileBusy for work that tells its progress more often than the screen needs to see it: a
// step draws what is waiting only once `intervalMs` have passed since the last drawing, so that
// looking at the events costs the work little; a window shown is drawn at once.
class ThrottledBusyPaint {
public:
    static constexpr int DefaultIntervalMs = 50;
    explicit ThrottledBusyPaint(int intervalMs = DefaultIntervalMs) : intervalMs_(intervalMs) {}

    // A window just shown (PaintWhileBusy(shown)); the interval starts again.
    void Shown(const QWidget* shown);
    // A step of the work: PaintWhileBusy() when the interval has passed.
    void Step();
    // The work's end (a window just closed): PaintWhileBusy(), whatever the interval.
    void Done();

private:
    void Painted();

    int intervalMs_;
    QElapsedTimer sincePainted_;
};
