#include "platform/ui/enter_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

bool IsPlainEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QAbstractButton* PressableButton(QObject* object)
{
    if (auto* push = qobject_cast<QPushButton*>(object))
        return push;
    return qobject_cast<QToolButton*>(object);
}

// Every event of the application passes here: a push button is set up before it is first shown
// (its polish), and a key press is looked at before the focused widget takes it.
class EnterKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->setAutoDefault(false);
            break;
        case QEvent::KeyPress:
            if (IsPlainEnter(*static_cast<QKeyEvent*>(event))) {
                if (QAbstractButton* button = PressableButton(watched); button && button->isEnabled()) {
                    button->click();
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallEnterKeys(QApplication& application)
{
    application.installEventFilter(new EnterKeys(&application));
}
