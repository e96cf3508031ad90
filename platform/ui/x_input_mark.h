#pragma once

#include <functional>

class QObject;

// The order of the X server's events against a mark the program puts into its own event stream.
// The server queues events for the program in the order it makes them: a property changed on a
// window of the program's own comes to the program after every event the server had already queued
// then, keys and clicks given, a window manager's close request sent. The mark is that property's
// change.

// Marks what the window system has given so far: Esc pressed or released and the window manager's
// close requests (the close box, its close key) that come before the mark, are dropped as they are
// dispatched; those given after it act. Returns false, and drops nothing, when the program is not
// shown on X (the offscreen platform).
bool DropExitsGivenBeforeMark();

// While a job runs, a window manager's close request to any window but the modal one up now (the
// job's progress, a box it asks) and the windows of its own (a progress shown over the dialog whose
// job it is) is dropped as it is dispatched: one given in the same pass of the window system's events
// as the click that ends the job's box would otherwise reach the window that box had just stopped
// blocking. Off X nothing.
void DropClosesBesideTheModalWhile(bool jobRuns);

// Runs `then` from the event loop once everything the window system has given so far (keys, clicks,
// a window manager's close requests) has reached the program's windows: from a timer that the mark
// starts as it comes back, so not inside work that holds input or leaves timers out
// (PaintWhileBusy). Should the thread be busy between the mark's return and that timer (what another
// mark let run first, a job), what was given meanwhile reaches the windows first too. A mark that does not come back (the window system lost the change, the
// connection stalled) holds nothing for good: `then` runs some seconds after it was put all the
// same. Nothing once `context` is gone. Returns false, and runs nothing, when the program is not
// shown on X (the offscreen platform).
bool AfterInputGivenSoFar(QObject& context, std::function<void()> then);
