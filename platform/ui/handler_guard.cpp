#include "platform/ui/handler_guard.h"

#include "platform/ui.h"
#include "platform/ui/application_title.h"
#include "platform/ui/keyboard_after_job.h"

namespace {

QString ExceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exceção desconhecida");
    }
}

// The text as the application shows it: a full stop is added unless the text ends in one (or in a
// character that sorts before it, such as a blank or a line break).
QString WithFullStop(QString text) {
    if (!text.isEmpty() && text.back() > QChar('.'))
        text += '.';
    return text;
}

}  // namespace

void ShowEscapedException(std::exception_ptr error) {
    try {
        Ui::Get().Error(ApplicationTitle(), WithFullStop(ExceptionText(error)));
    } catch (...) {
        // Showing failed as well: nothing more can be done without leaving the event loop.
    }
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Without a window manager, a window that hides leaves the keyboard to none of the program's.
    installEventFilter(new KeyboardAfterWindowHides(this));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
