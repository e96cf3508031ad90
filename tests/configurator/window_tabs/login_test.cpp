// The login when the main window is shown, and its "&Senha" button.

#include "tests/configurator/window_tabs/window_tabs_fixture.h"

#include "configurator/forms/ulogin.h"
#include "configurator/forms/upwdadmin.h"
#include "configurator/login.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

namespace window_tabs {
namespace {

// Switches password protection on with the given password typed the same in both the new and
// repeat entries, so the next main window shows its login first; the flag filled in is not looked
// at here.
void SetPassword(const QString& password)
{
    bool flag = false;
    ApplyPasswordAdmin(true, password, password, flag, {});
}

// Answers the login each time it shows, with the given entries in turn.
class LoginAnswers {
public:
    // Polls every 20 ms. A tick does nothing while the login is hidden or once every entry is
    // used, so each showing of the login takes one entry and presses OK. The window is held by
    // reference and must outlive this object.
    LoginAnswers(TFormMain& window, std::vector<QString> entries) : entries_(std::move(entries))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, &window] {
            TFrmLogin& login = window.Login();
            if (!login.isVisible() || next_ >= entries_.size())
                return;
            // With the shots variable set, the login is saved as a picture once, before the first
            // answer, with a sample entry in it.
            if (qEnvironmentVariableIsSet("PLOTMIRA_SHOTS") && next_ == 0) {
                login.edPwd->setText("abd");
                SaveShot(login, "login");
            }
            login.edPwd->setText(entries_[next_++]);
            login.btnOkClick();
        });
        timer_.start(20);
    }
    // The number of entries typed so far; for example, 2 after a refused entry and then an
    // accepted one.
    size_t Used() const { return next_; }

private:
    std::vector<QString> entries_;
    size_t next_ = 0;
    QTimer timer_;
};

TEST_F(WindowTabs, LoginBeforeThePortOpens)
{
    SetPassword("abc");
    // Built before the answers and shown after them, so the timer is already polling when the
    // login appears.
    window_ = std::make_unique<TFormMain>(progress_, progLog_, std::nullopt);
    LoginAnswers answers(*window_, {"abd", "abc"});
    window_->show();
    // The port opens only once the login is accepted: "abd" is refused with one message, then
    // "abc" passes.
    ASSERT_TRUE(EventuallyWithEvents([this] { return window_->Master().PortOpen(); }));
    EXPECT_EQ(answers.Used(), 2u);
    EXPECT_EQ(ui_.MessageTexts(), std::vector<QString>{U("Senha inválida! Tente novamente.")});
    EXPECT_TRUE(window_->PasswordFlag());
    EXPECT_EQ(window_->EditTitle->text(), "Estufa");
}

TEST_F(WindowTabs, ThreeWrongEntriesEndTheProgramWithNothingSent)
{
    SetPassword("abc");
    window_ = std::make_unique<TFormMain>(progress_, progLog_, std::nullopt);
    LoginAnswers answers(*window_, {"a", "b", "c"});
    window_->show();
    // The third refusal hides the window before the port is opened, so devsim has logged no
    // request.
    ASSERT_TRUE(EventuallyWithEvents([this] { return !window_->isVisible(); }));
    EXPECT_EQ(answers.Used(), 3u);
    EXPECT_FALSE(window_->Master().PortOpen());
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(WindowTabs, PasswordButtonSwitchesTheProtectionOn)
{
    ShowWindow();
    EXPECT_FALSE(window_->PasswordFlag());
    // Queued before the click so that it runs from the event loop the click enters while the
    // password dialog shows: it ticks protection on, types the new password twice and confirms.
    QTimer::singleShot(0, window_.get(), [this] {
        TFrmPwdAdmin& admin = window_->PasswordAdmin();
        admin.ckEnablePwd->setChecked(true);
        admin.ckEnablePwdClick();
        admin.edNewPwd->setText("xyz");
        admin.edRepeatPwd->setText("xyz");
        admin.BitBtn1Click();
    });
    window_->btnSenha->click();
    EXPECT_TRUE(window_->PasswordFlag());
    EXPECT_TRUE(ReadProtectionEnabled());
    EXPECT_TRUE(ui_.Calls().empty());
}

}  // namespace
}  // namespace window_tabs
