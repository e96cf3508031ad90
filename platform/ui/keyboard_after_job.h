#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The keyboard given back to the window the user worked in when a job started. On X without a
// window manager, a window that has the keyboard and hides (a job's progress) leaves it to no window
// of the program: the server gives it to the root window, the next key goes nowhere and the next
// click first activates the program again. While it lives, whenever a window of the program hides
// and the server's keyboard focus is on no window, and when it ends with none, the window up front
// gets the activation: a modal dialog still up, else the window that was active when it was made, if
// it is still shown, else the program's shown window on top (a question answered just before the
// job had the keyboard, and left it to none). Keys typed once the progress hides, and Esc given just
// after the job, reach it. Where the keyboard went to a window (a window manager's choice, a window
// the job opened), it stays.
// The same for any window of the program that hides outside a job (a message box answered, a dialog
// closed): when the keyboard is left to no window, the modal dialog still up, else `preferred` when
// it is shown, else the program's shown window on top gets it, as a window manager would give it.
void GiveKeyboardBackIfLost(const QWidget* hidden, QWidget* preferred = nullptr);

// Watches every window of the program for the whole run, giving the keyboard back as above whenever
// one hides. The programs' application object installs it.
class KeyboardAfterWindowHides : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class KeyboardAfterJob : public QObject {
public:
    KeyboardAfterJob();
    ~KeyboardAfterJob() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> started_;
};
