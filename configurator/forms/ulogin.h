#pragma once

#include "configurator/login.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vironde {

// The login "Senha de Proteção": asks for the configurator's password. Its modal result is
// QDialog::Accepted (the password), QDialog::Rejected (Cancel) or LoginAborted (tries used up).
// Created once a run: the count of tries belongs to the run.
class TFrmLogin : public QDialog {
public:
    static constexpr int LoginAborted = 3;

    explicit TFrmLogin(const std::optional<LanguageList>& lines, QWidget* parent = nullptr);

    void FormActivate();
    void btnOkClick();
    void btnCancelClick();
    bool CheckPassword(const QString& text) const;
    LoginResult Result() const;

    QLabel* lbSenha;
    QLineEdit* edPwd;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    LoginTexts texts_;
    LoginCheck check_;
};

// A password box: its text hidden, a '*' shown for each character (the desktop's style would show
// dots).
void EchoStars(QLineEdit* edit);

// The login when the main window is first shown: false when the program is to end (Cancel, or the
// tries used up). With the protection off nothing is asked.
bool LoginAtShow(TFrmLogin& login, bool passwordFlag);

}  // namespace vironde
