/*
 * Turns each key press of a widget into a VCL-style character code, lets the installed filter
 * rewrite it, and swallows the press when the filter sets it to 0; keys that type nothing pass on
 * untouched.
 */
#include "platform/ui/key_press_filter.h"

#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace {

// The character code a key press types, or nothing for a key that types none.
std::optional<std::uint16_t> CharacterCode(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    // Ctrl+letter gives 1..26: Ctrl+C is 'C' - 'A' + 1 = 3.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>(key - Qt::Key_A + 1);
    const QString text = event.text();
    // Control characters and DEL type nothing; only the first UTF-16 unit of the text is offered.
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f)
        return std::nullopt;
    return text.at(0).unicode();
}

}  // namespace

KeyPressFilter::KeyPressFilter(QObject* parent, Filter filter) : QObject(parent), filter_(std::move(filter)) {}

void KeyPressFilter::Install(QWidget* widget, Filter filter)
{
    widget->installEventFilter(new KeyPressFilter(widget, std::move(filter)));
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (const auto code = CharacterCode(*static_cast<QKeyEvent*>(event))) {
            // A copy: the filter's change only decides whether the press is swallowed; any other
            // code it sets is not typed instead.
            std::uint16_t key = *code;
            filter_(key);
            if (key == 0)
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DigitKeyFilter(std::uint16_t& key)
{
    if (key != 8 && (key < '0' || key > '9'))
        key = 0;
}
