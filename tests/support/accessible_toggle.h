#pragma once

// A check box or radio button changed as a screen reader changes it: through the accessibility
// action "Toggle", which checks or unchecks the button without a click.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>

#include <gtest/gtest.h>

inline void ToggleByAccessibility(QAbstractButton* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString toggle = QAccessibleActionInterface::toggleAction();
    ASSERT_TRUE(actions->actionNames().contains(toggle)) << actions->actionNames().join(", ").toStdString();
    actions->doAction(toggle);
}
