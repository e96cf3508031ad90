#pragma once

#include <memory>

class QAbstractButton;
class QDialog;
class QObject;
class QWidget;

// Esc and the frame's close box, as the dialogs of the original platform take them. Left to Qt,
// both run QDialog::reject(): past what the dialog's Cancel does (settings put back, an entry
// emptied), and also while the dialog's job still runs. A dialog declares instead, once, in its
// constructor, which way out Esc and the close box are. Only a dialog whose own reject() is its
// Cancel (it overrides it, or Cancel is a plain close) may leave them to Qt.

// Esc and the close box press `cancel` as a click does, so they do all that Cancel does. While the
// button is disabled (the dialog's job runs) or hidden, they do nothing.
void ExitByCancel(QDialog& dialog, QAbstractButton& cancel);

// The dialog closes only by its own buttons (OK alone, or a message box's choices): its frame has no
// close box, and Esc and a close the window system asks for do nothing.
void ExitOnlyByButtons(QDialog& dialog);

// A dialog without Cancel whose frame's close box ends it with the cancel result: Esc does nothing.
void ExitByOkOrFrame(QDialog& dialog);

// The progress of a running job: Esc presses the job's Cancel, when it offers one that is shown
// and enabled (`cancel` may be none); the close box does nothing. The dialog stays open until the
// job hides it.
void ExitAsJobProgress(QDialog& dialog, QAbstractButton* cancel);

// While it lives, a job runs in `window` and lets the window's events through: Esc and the close
// box leave the window open, whatever it declared, and are not kept for later.
class WindowJob {
public:
    explicit WindowJob(QWidget& window);
    ~WindowJob();
    WindowJob(const WindowJob&) = delete;
    WindowJob& operator=(const WindowJob&) = delete;

private:
    std::unique_ptr<QObject> guard_;
};

// While it lives, work keeps the UI thread and holds user input: the window system's events are
// looked at with input excluded, and what the user gives meanwhile waits. Esc and the close box given
// then, to any window, were aimed at what the screen showed before the work ended: they do nothing
// and are not kept. Once no work holds input any more, the event loop hands the rest out (keys
// typed, clicks) to their windows, as soon as it runs again.
class HeldInput {
public:
    HeldInput();
    ~HeldInput();
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;
};

// Work that kept the UI thread without looking at the window system's events has just returned:
// Esc and the close box given during it, still waiting, are dropped as HeldInput drops them; the
// rest of the input reaches its windows.
void DropExitsHeldByWork();
