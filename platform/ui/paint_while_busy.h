#pragma once

class QWidget;

// Lets the program's windows be drawn while its UI thread is busy with blocking work, such as a
// transfer over a serial line that keeps the thread until it ends. `show(); repaint();` draws
// nothing on X: a window is drawn only once the window system has exposed it, and that is an
// event. Here the window system's events other than input are handled (exposes, and the paints
// they and the work's own updates ask for); user input, timers and socket notifiers wait until
// the event loop runs again, so no handler of the program starts in the middle of the work.
//
// A window just shown is waited for, at most waitLimitMs, until the window system has exposed it,
// and so is every other visible window of the program that has not been drawn yet.
void PaintWhileBusy(const QWidget* shown = nullptr, int waitLimitMs = 500);
