#pragma once

// Typing any character as a keyboard that has it types it (QTest::keyClicks gives only Latin-1), and
// the tip a field shows about what it refused.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QWidget>

// One key click per character, carrying the character as its text.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// The tip shown since the last call (empty when none), taken away.
inline QString TakeTip()
{
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("qtooltip_label"))
            delete widget;
    return tip;
}
