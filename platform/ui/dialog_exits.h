#pragma once

class QAbstractButton;
class QDialog;
class QEvent;

// Esc and the frame's close box, as the dialogs of the original platform take them. Left to Qt,
// both run QDialog::reject(): past what the dialog's Cancel does (settings put back, an entry
// emptied), and also while the dialog's job still runs. A dialog declares instead, once, in its
// constructor, which way out Esc and the close box are. Only a dialog whose own reject() is its
// Cancel (it overrides it, or Cancel is a plain close) may leave them to Qt.

// Esc pressed, as a dialog's key handling sees it.
bool IsEscape(QEvent* event);
// A close the window system asks for (the close box, the window manager's close key), not the
// program's own close() of a window.
bool IsCloseBox(QEvent* event);

// Esc and the close box press `cancel` as a click does, so they do all that Cancel does. While the
// button is disabled (the dialog's job runs) or hidden, they do nothing.
void ExitByCancel(QDialog& dialog, QAbstractButton& cancel);

// The dialog closes only by its own buttons (OK alone, or a message box's choices): its frame has no
// close box, and Esc and a close the window system asks for do nothing.
void ExitOnlyByButtons(QDialog& dialog);

// A dialog without Cancel whose frame's close box ends it with the cancel result: Esc does nothing.
void ExitByOkOrFrame(QDialog& dialog);

// The progress of a running job: its frame shows the title alone, where the window manager honours
// the hints. Esc, and the close box a window manager draws all the same, press the job's Cancel
// when it offers one that is shown and enabled (`cancel` may be none): they stop the job as a click
// does. Without one they do nothing. The dialog stays open until the job hides it. A progress with
// a Cancel takes the keyboard as it shows, with or without a window manager, so that Esc reaches
// it, unless it is shown without activating (Qt::WA_ShowWithoutActivating: a job whose input waits
// for its end in the window the user works in).
void ExitAsJobProgress(QDialog& dialog, QAbstractButton* cancel);
