#pragma once

#include <memory>

class KeyboardAfterJob;
class QObject;
class QWidget;

// A job the user started: a read, a write, a download, an open, an export, a report, the dump;
// work that holds the program's windows until it ends. The one place that decides what becomes of
// the user's input around a job.
//
// Esc and the close box given while a job runs were aimed at what the screen showed before it
// ended: they do nothing and are not kept. Input is judged by when it was given, not by when it is
// dispatched: the job's end is marked in the window system's event stream, and Esc and the close
// box given before the mark are dropped when they come, whenever that is; nothing given after it is
// dropped, so a dialog that a click held during the job opens keeps its own Esc and close box. The
// rest of the input (keys typed, clicks) reaches its windows. Work that is no job (a timer's poll, a
// repaint, a slow handler) drops nothing.
//
// A job that keeps the UI thread holds input meanwhile (it looks at the window system's events with
// input excluded: PaintWhileBusy); a job that serves events shows a modal window (its progress,
// whose Cancel and Esc are the job's), which keeps input from the windows under it, or names the
// window it serves, whose Esc and close box then do nothing while it runs. Jobs nest: the
// outermost one's end is the mark.
//
// The window the user was in when the outermost job started gets the keyboard back when the job's
// progress hides and at the job's end, where the window system left it to no window
// (KeyboardAfterJob): keys typed and Esc given just after reach it.
class UserJob {
public:
    UserJob();
    // A job that serves the events of `served` (its window) while it runs.
    explicit UserJob(QWidget& served);
    ~UserJob();
    UserJob(const UserJob&) = delete;
    UserJob& operator=(const UserJob&) = delete;

    // Whether a job runs now.
    static bool Running();

    // A dialog that the running job opens now (a question, a failure's box): Esc and the close box
    // given before it shows were the job's and are dropped; in the dialog they act. Nothing outside
    // a job.
    static void DialogOpens();

private:
    std::unique_ptr<QObject> guard_;
    std::unique_ptr<KeyboardAfterJob> keyboard_;  // the outermost job's
};
