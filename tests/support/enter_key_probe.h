#pragma once

// What one Enter key (or another key, or any act) does in a window: the buttons it clicked, in
// order, each by its object name (its text when it has none). The key goes to the widget given, as a
// user's key goes to the widget that has the focus. A modal dialog that a pressed button opens is
// closed again (Esc), so that a wrong press shows in the list instead of holding the test.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

inline QString ButtonName(const QAbstractButton* button)
{
    return button->objectName().isEmpty() ? button->text() : button->objectName();
}

// The buttons of `window` that `act` clicked, in order.
inline QStringList ButtonsClickedDuring(QWidget* window, const std::function<void()>& act)
{
    QStringList clicked;
    std::vector<QMetaObject::Connection> counted;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        counted.push_back(QObject::connect(button, &QAbstractButton::clicked,
                                           [&clicked, button] { clicked << ButtonName(button); }));
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [window] {
        if (auto* opened = qobject_cast<QDialog*>(QApplication::activeModalWidget()); opened && opened != window)
            opened->reject();
    });
    closer.start();
    act();
    for (const QMetaObject::Connection& connection : counted)
        QObject::disconnect(connection);
    return clicked;
}

inline QStringList ButtonsClickedBy(QWidget* focus, Qt::Key key = Qt::Key_Return,
                                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (key == Qt::Key_Enter)
        modifiers |= Qt::KeypadModifier;
    return ButtonsClickedDuring(focus->window(), [&] {
        focus->setFocus();
        QTest::keyClick(focus, key, modifiers);
    });
}
