// The login and password administration dialogs, offscreen, with the Ui fake.

#include "configurator/forms/ulogin.h"
#include "configurator/forms/upwdadmin.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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
