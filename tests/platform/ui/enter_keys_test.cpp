// Enter as the programs take it: in a field it presses only a window's named default button, on a
// focused button it presses that button, in dialogs and other windows alike.

#include "enter_key_probe.h"

#include "platform/ui/qt_ui.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QPushButton* Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QString::fromLatin1(name), parent);
    button->setObjectName(name);
    parent->layout()->addWidget(button);
    return button;
}

// A field with a browse button before it and OK and Cancel after it, as the programs' dialogs have.
struct Dialog {
    QDialog dialog;
    QLineEdit* field;
    QPushButton* browse;
    QPushButton* ok;
    QPushButton* cancel;
    Dialog()
    {
        new QHBoxLayout(&dialog);
        browse = Button(&dialog, "browse");
        field = new QLineEdit(&dialog);
        field->setObjectName("field");
        dialog.layout()->addWidget(field);
        ok = Button(&dialog, "ok");
        cancel = Button(&dialog, "cancel");
    }
};

using Clicks = QStringList;

TEST(EnterKeys, InAFieldOnlyTheNamedDefaultIsPressed)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "OK named the default" : "no default named");
        Dialog d;
        if (named)
            d.ok->setDefault(true);
        d.dialog.show();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            EXPECT_EQ(ButtonsClickedBy(d.field, key), named ? Clicks{"ok"} : Clicks{});
        for (QPushButton* button : d.dialog.findChildren<QPushButton*>())
            EXPECT_EQ(button->isDefault(), named && button == d.ok) << button->objectName().toStdString();
    }
}

TEST(EnterKeys, OnAFocusedButtonThatButtonIsPressed)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "OK named the default" : "no default named");
        Dialog d;
        if (named)
            d.ok->setDefault(true);
        d.dialog.show();
        for (QPushButton* button : {d.browse, d.ok, d.cancel}) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
                EXPECT_EQ(ButtonsClickedBy(button, key), Clicks{button->objectName()});
        }
        // After the focus has been on a button, a field again presses only what it pressed before.
        EXPECT_EQ(ButtonsClickedBy(d.field), named ? Clicks{"ok"} : Clicks{});
        // Enter with Ctrl or Alt is the window's own key: it presses no button.
        EXPECT_EQ(ButtonsClickedBy(d.cancel, Qt::Key_Return, Qt::ControlModifier), Clicks{});
        EXPECT_EQ(ButtonsClickedBy(d.cancel, Qt::Key_Return, Qt::AltModifier), Clicks{});
    }
}

// A window that is no dialog, and a button on a tab page the dialog has not shown yet.
TEST(EnterKeys, ButtonsOfOtherWindowsAndOfHiddenPages)
{
    QWidget window;
    new QHBoxLayout(&window);
    QPushButton* push = Button(&window, "push");
    auto* tool = new QToolButton(&window);
    tool->setObjectName("tool");
    tool->setFocusPolicy(Qt::StrongFocus);
    window.layout()->addWidget(tool);
    window.show();
    EXPECT_EQ(ButtonsClickedBy(push), Clicks{"push"});
    EXPECT_EQ(ButtonsClickedBy(tool, Qt::Key_Enter), Clicks{"tool"});
    push->setEnabled(false);
    EXPECT_EQ(ButtonsClickedBy(push), Clicks{});

    QDialog dialog;
    new QHBoxLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    dialog.layout()->addWidget(field);
    auto* tabs = new QTabWidget(&dialog);
    dialog.layout()->addWidget(tabs);
    tabs->addTab(new QWidget, "first");
    dialog.ensurePolished();  // the second page comes after the dialog was set up
    auto* second = new QWidget;
    new QHBoxLayout(second);
    Button(second, "later");
    tabs->addTab(second, "second");
    dialog.show();
    EXPECT_EQ(ButtonsClickedBy(field), Clicks{});
    tabs->setCurrentWidget(second);
    EXPECT_EQ(ButtonsClickedBy(field), Clicks{});
}

// A message box of the Ui service: Enter presses the button the call names, else the box's first.
TEST(EnterKeys, AMessageBoxPressesItsNamedOrElseItsFirstButton)
{
    using A = Ui::Answer;
    using B = Ui::Buttons;
    struct Case {
        B buttons;
        std::optional<A> named;
        A pressed;
    };
    const Case cases[] = {
        {B::OkCancel, std::nullopt, A::Ok},          {B::YesNo, std::nullopt, A::Yes},
        {B::YesNoCancel, std::nullopt, A::Yes},      {B::RetryCancel, std::nullopt, A::Retry},
        {B::AbortRetryIgnore, std::nullopt, A::Abort}, {B::YesNo, A::No, A::No},
        {B::AbortRetryIgnore, A::Ignore, A::Ignore},
    };
    QtUi ui;
    for (const Case& c : cases) {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
            if (box->isVisible())
                box->reject();  // Enter pressed nothing
        });
        EXPECT_EQ(ui.Ask(Ui::Icon::Question, "Plotmira", "?", c.buttons, c.named), c.pressed)
            << static_cast<int>(c.buttons);
    }
}

}  // namespace
