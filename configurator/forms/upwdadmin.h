#pragma once

#include "configurator/login.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vironde {

class TFrmLogin;

// "Administração de Senha": switches the configurator's lock on or off and sets its password
// (typed twice). The main window's password flag follows its check box when OK closes it.
class TFrmPwdAdmin : public QDialog {
public:
    static constexpr int MaxPasswordLength = 30;

    explicit TFrmPwdAdmin(const std::optional<LanguageList>& lines, QWidget* parent = nullptr);

    void FormShow();
    void FormClose();
    void ckEnablePwdClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void btnAjudaClick();
    void edNewPwdKeyPress();
    void edRepeatPwdKeyPress();

    // The password flag as OK left it; nothing after Cancel.
    std::optional<bool> PasswordFlag() const { return passwordFlag_; }

    QCheckBox* ckEnablePwd;
    QLabel* Label2;
    QLineEdit* edNewPwd;
    QLabel* Label1;
    QLineEdit* edRepeatPwd;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* btnAjuda;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void EnableEntries();

    LoginTexts texts_;
    std::optional<bool> passwordFlag_;
};

// The main window's "&Senha" button: with the lock on the login comes first, and only its OK opens
// the administration; the flag then takes what the administration left.
void btnSenhaClick(TFrmLogin& login, TFrmPwdAdmin& admin, bool& passwordFlag);

}  // namespace vironde
