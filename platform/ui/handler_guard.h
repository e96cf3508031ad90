#pragma once

#include <QApplication>

#include <exception>
#include <utility>

// No exception crosses the event loop: an exception that escapes an event handler is shown as the
// application shows it (an error box titled with the application's name, the exception's text with a
// full stop added) and the program goes on.

// Shows an escaped exception through the Ui service. Call from a catch block only.
void ShowEscapedException(std::exception_ptr error);

// Runs a handler; an exception that escapes it is shown and swallowed. Returns false when one
// escaped. Also the outermost frame of a worker thread's body.
template <typename Handler>
bool guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        ShowEscapedException(std::current_exception());
        return false;
    }
}

// The application object of the programs: every event is delivered inside the guard.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
