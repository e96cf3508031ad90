// The login and password administration dialogs, offscreen, with the Ui fake; the keys of every
// dialog of the configurator but its main window.

#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/ulogin.h"
#include "configurator/forms/uproglog.h"
#include "configurator/forms/upwdadmin.h"
#include "tests/support/accessible_toggle.h"
#include "close_box.h"
#include "enter_key_probe.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vironde;

void SetPassword(const QString& password)
{
    bool flag = false;
    ApplyPasswordAdmin(true, password, password, flag, {});
}

TEST(LoginDialog, WrongEntriesThenAbortAndCancel)
{
    TempHome home;
    ScriptedUiScope ui;
    SetPassword("abc");
    TFrmLogin login(std::nullopt);
    EXPECT_EQ(login.windowTitle(), "Senha de Proteção");
    login.show();
    if (qEnvironmentVariableIsSet("PLOTMIRA_SHOTS_DIR")) {
        login.edPwd->setText("abd");
        login.grab().save(qEnvironmentVariable("PLOTMIRA_SHOTS_DIR") + "/login.png");
    }
    for (int i = 0; i < 2; ++i) {
        login.edPwd->setText("abd");
        login.btnOkClick();
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(login.edPwd->selectedText(), "abd");
    }
    login.edPwd->setText("abd");
    login.btnOkClick();
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.Result(), LoginResult::Abort);
    EXPECT_EQ(ui.MessageTexts().size(), 3u);

    TFrmLogin again(std::nullopt);
    again.show();
    again.btnCancelClick();
    EXPECT_EQ(again.Result(), LoginResult::Cancel);
    EXPECT_TRUE(LoginAtShow(again, false));  // protection off: nothing asked
}

// Esc and the close box are the login's Cancel: the cancel result, and the entry typed is gone when
// the login shows again.
TEST(LoginDialog, EscAndTheCloseBoxAreItsCancel)
{
    TempHome home;
    ScriptedUiScope ui;
    SetPassword("abc");
    TFrmLogin login(std::nullopt);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Esc", [&] { QTest::keyClick(login.edPwd, Qt::Key_Escape); }},
        {"close box", [&] { PressCloseBox(login); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        login.show();
        QTest::keyClicks(login.edPwd, "abd");
        leave();
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(login.Result(), LoginResult::Cancel);
        login.show();
        EXPECT_EQ(login.edPwd->text(), "");
        login.hide();
    }
    EXPECT_TRUE(ui.Calls().empty());
}

TEST(PasswordButton, LoginFirstThenTheAdministration)
{
    TempHome home;
    ScriptedUiScope ui;
    SetPassword("abc");
    TFrmLogin login(std::nullopt);
    TFrmPwdAdmin admin(std::nullopt);
    bool flag = true;
    QTimer::singleShot(0, &login, [&] {
        login.edPwd->setText("abc");
        login.btnOkClick();
        QTimer::singleShot(0, &admin, [&] {
            EXPECT_TRUE(admin.ckEnablePwd->isChecked());
            EXPECT_TRUE(admin.edNewPwd->isEnabled());
            admin.ckEnablePwd->click();  // off
            EXPECT_FALSE(admin.edNewPwd->isEnabled());
            admin.BitBtn1Click();
        });
    });
    btnSenhaClick(login, admin, flag);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(ReadProtectionEnabled());

    // With the protection off the administration opens at once; Cancel changes nothing.
    QTimer::singleShot(0, &admin, [&] {
        EXPECT_FALSE(admin.ckEnablePwd->isChecked());
        admin.BitBtn2Click();
    });
    btnSenhaClick(login, admin, flag);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(ui.Calls().empty());
}

// The entries follow the box however it changes: a click, or a screen reader's toggle, which gives
// no click.
TEST(PasswordAdminDialog, TheEntriesFollowTheBoxWithoutAClick)
{
    TempHome home;
    ScriptedUiScope ui;
    TFrmPwdAdmin admin(std::nullopt);
    admin.show();
    const bool shown = admin.ckEnablePwd->isChecked();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"click", [&] { admin.ckEnablePwd->click(); }},
        {"screen reader", [&] { ToggleByAccessibility(admin.ckEnablePwd); }},
    };
    for (const auto& [way, change] : ways) {
        SCOPED_TRACE(way);
        for (const bool on : {!shown, shown}) {
            change();
            ASSERT_EQ(admin.ckEnablePwd->isChecked(), on);
            EXPECT_EQ(admin.edNewPwd->isEnabled(), on);
            EXPECT_EQ(admin.edRepeatPwd->isEnabled(), on);
        }
    }
}

TEST(PasswordAdminDialog, ThirtyCharactersAndEntriesEmptiedOnClose)
{
    TempHome home;
    ScriptedUiScope ui;
    TFrmPwdAdmin admin(std::nullopt);
    admin.show();
    admin.ckEnablePwd->setChecked(true);
    admin.ckEnablePwdClick();
    QTest::keyClicks(admin.edNewPwd, QString(31, 'a'));
    EXPECT_EQ(admin.edNewPwd->text().size(), 30);
    admin.edRepeatPwd->setText("b");
    admin.BitBtn1Click();
    EXPECT_TRUE(admin.isVisible());
    EXPECT_EQ(ui.MessageTexts().back(), "Senha digitada incorretamente! Tente novamente.");
    admin.edRepeatPwd->setText(QString(30, 'a'));
    admin.BitBtn1Click();
    EXPECT_FALSE(admin.isVisible());
    EXPECT_EQ(admin.PasswordFlag(), true);
    EXPECT_TRUE(admin.edNewPwd->text().isEmpty());
    EXPECT_TRUE(admin.edRepeatPwd->text().isEmpty());

    TFrmLogin login(std::nullopt);
    login.FormActivate();
    EXPECT_TRUE(login.CheckPassword(QString(30, 'a')));
}

// Characters outside cp1252 reach the checks whole: the administration refuses them with a box and
// keeps the dialog open, and the login takes them for no stored password, "????" included.
TEST(PasswordDialogs, CharactersOutsideTheCodePageAreRefused)
{
    TempHome home;
    ScriptedUiScope ui;
    SetPassword("????");
    const QString cyrillic = QString::fromUtf8("\u0416\u0414\u0424\u042F");
    TFrmPwdAdmin admin(std::nullopt);
    admin.show();
    admin.ckEnablePwd->setChecked(true);
    admin.ckEnablePwdClick();
    admin.edNewPwd->setText(cyrillic);
    admin.edRepeatPwd->setText(cyrillic);
    admin.BitBtn1Click();
    EXPECT_TRUE(admin.isVisible());
    EXPECT_EQ(ui.MessageTexts().back(), QString::fromUtf8("A senha contém caracteres não permitidos!"));

    TFrmLogin login(std::nullopt);
    login.FormActivate();
    EXPECT_FALSE(login.CheckPassword(cyrillic));
    EXPECT_TRUE(login.CheckPassword("????"));
}

// Enter in a field presses only the button a dialog names as its default (the login's OK), and on a
// button that has the focus it presses that button.
TEST(DialogKeys, InAFieldOnlyTheNamedDefaultAndOnAFocusedButtonThatButton)
{
    TempHome home;
    ScriptedUiScope ui;
    TFrmLogin login(std::nullopt);
    TFrmPwdAdmin admin(std::nullopt);
    TFormProgLog progLog(nullptr);
    struct Row {
        QDialog* dialog;
        QWidget* field;  // or none
        QStringList pressedInTheField;
        QPushButton* button;
    };
    const Row rows[] = {
        {&login, login.edPwd, {"btnOk"}, login.btnCancel},
        {&admin, admin.edNewPwd, {}, admin.BitBtn2},
        {&admin, admin.edRepeatPwd, {}, admin.BitBtn1},
        {&progLog, nullptr, {}, progLog.ButtonClose},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ButtonName(row.button).toStdString());
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            row.dialog->show();
            if (row.field) {
                EXPECT_EQ(ButtonsClickedBy(row.field, key), row.pressedInTheField);
            }
            row.dialog->show();
            EXPECT_EQ(ButtonsClickedBy(row.button, key), QStringList{ButtonName(row.button)});
            EXPECT_FALSE(row.dialog->isVisible());
        }
    }
}

// Esc and the close box press each dialog's Cancel (the login's, the administration's, the
// programmed acquisitions' "Fechar"); the communication progress, which has none, stays open under
// its transfer.
TEST(DialogKeys, EscAndTheCloseBoxPressTheDialogsCancelOrNothing)
{
    TempHome home;
    ScriptedUiScope ui;
    TFrmLogin login(std::nullopt);
    TFrmPwdAdmin admin(std::nullopt);
    TFormProgLog progLog(nullptr);
    TFormDlgComm comm;
    struct Row {
        QDialog* dialog;
        QWidget* field;  // where Esc is typed (the dialog itself when none)
        QPushButton* cancel;  // or none: the dialog stays open
    };
    const Row rows[] = {
        {&login, login.edPwd, login.btnCancel},
        {&admin, admin.edNewPwd, admin.BitBtn2},
        {&progLog, nullptr, progLog.ButtonClose},
        {&comm, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog->metaObject()->className());
        const QStringList pressed = row.cancel ? QStringList{ButtonName(row.cancel)} : QStringList{};
        row.dialog->show();
        EXPECT_EQ(ButtonsClickedBy(row.field ? row.field : row.dialog, Qt::Key_Escape), pressed);
        EXPECT_EQ(row.dialog->isVisible(), !row.cancel);
        row.dialog->show();
        EXPECT_EQ(ButtonsClickedDuring(row.dialog, [&] { PressCloseBox(*row.dialog); }), pressed);
        EXPECT_EQ(row.dialog->isVisible(), !row.cancel);
        row.dialog->hide();
    }
}

// Password, Enter, password, Enter, Enter: the entries lead to OK and OK sets the password.
TEST(PasswordAdminDialog, FinishedWithTheKeyboard)
{
    TempHome home;
    ScriptedUiScope ui;
    SetPassword("abc");
    TFrmPwdAdmin admin(std::nullopt);
    admin.show();
    ASSERT_EQ(admin.focusWidget(), static_cast<QWidget*>(admin.edNewPwd));
    const auto typeThenEnter = [&admin](const char* text) {
        QTest::keyClicks(admin.focusWidget(), text);
        return ButtonsClickedBy(admin.focusWidget());
    };
    EXPECT_EQ(typeThenEnter("s3nha"), QStringList{});
    EXPECT_EQ(admin.focusWidget(), static_cast<QWidget*>(admin.edRepeatPwd));
    EXPECT_EQ(typeThenEnter("s3nha"), QStringList{});
    EXPECT_EQ(admin.focusWidget(), static_cast<QWidget*>(admin.BitBtn1));
    EXPECT_EQ(typeThenEnter(""), QStringList{"BitBtn1"});
    EXPECT_FALSE(admin.isVisible());
    EXPECT_TRUE(ui.Calls().empty());

    TFrmLogin login(std::nullopt);
    login.FormActivate();
    EXPECT_TRUE(login.CheckPassword("s3nha"));
    EXPECT_FALSE(login.CheckPassword("abc"));
}

// Every password box shows a '*' for each character typed.
TEST(PasswordBoxes, ShowAStarForEachCharacter)
{
    TempHome home;
    ScriptedUiScope ui;
    TFrmLogin login(std::nullopt);
    TFrmPwdAdmin admin(std::nullopt);
    admin.show();
    for (QLineEdit* box : {login.edPwd, admin.edNewPwd, admin.edRepeatPwd}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setEnabled(true);
        QTest::keyClicks(box, "s3nh@");
        EXPECT_EQ(box->text(), "s3nh@");
        EXPECT_EQ(box->displayText(), "*****");
    }
}

}  // namespace
