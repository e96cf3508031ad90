/*
 * Builds the password dialog and routes its buttons to the LoginCheck held in check_, which judges
 * each try using the translated texts in texts_. The OK handler turns the checker's answer into
 * the dialog's result: accepted, left open for another try, or ended with LoginAborted. Cancel and
 * Esc reject. Result() reads that modal result back as a LoginResult, and LoginAtShow runs the
 * dialog only when the protection flag is set.
 */
#include "configurator/forms/ulogin.h"

#include "platform/ui/dialog_exits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vironde {

TFrmLogin::TFrmLogin(const std::optional<LanguageList>& lines, QWidget* parent)
    : QDialog(parent), texts_(LoginTextsFrom(lines))
{
    setObjectName("FrmLogin");
    setWindowTitle(texts_.LoginCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lbSenha = new QLabel(texts_.PasswordLabel, this);
    edPwd = new QLineEdit(this);
    edPwd->setObjectName("edPwd");
    EchoStars(edPwd);
    edPwd->setMinimumWidth(180);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName("btnCancel");

    auto* entry = new QHBoxLayout;
    entry->addWidget(lbSenha);
    entry->addWidget(edPwd);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    ExitByCancel(*this, *btnCancel);
}

void TFrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base handler runs first, so focus goes to a field that is already on screen; the
    // checker's FormActivate runs at every showing, not only the first.
    FormActivate();
}

void TFrmLogin::FormActivate()
{
    edPwd->setFocus();
    check_.FormActivate();
}

bool TFrmLogin::CheckPassword(const QString& text) const { return check_.CheckPassword(text); }

void TFrmLogin::btnOkClick()
{
    const std::optional<LoginResult> result = check_.OkPressed(edPwd->text(), texts_);
    // Any answer other than Ok or Abort, an empty optional included, leaves the dialog open with
    // the typed text selected for the next try.
    if (result == LoginResult::Ok) {
        edPwd->clear();
        accept();
        return;
    }
    edPwd->selectAll();
    edPwd->setFocus();
    if (result == LoginResult::Abort) {
        edPwd->clear();
        done(LoginAborted);
    }
}

void TFrmLogin::btnCancelClick()
{
    edPwd->clear();
    reject();
}

LoginResult TFrmLogin::Result() const
{
    if (result() == QDialog::Accepted)
        return LoginResult::Ok;
    // Every code other than Accepted and LoginAborted counts as Cancel, including Rejected from
    // Cancel or Esc.
    return result() == LoginAborted ? LoginResult::Abort : LoginResult::Cancel;
}

void EchoStars(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet("lineedit-password-character: 42");
}

bool LoginAtShow(TFrmLogin& login, bool passwordFlag)
{
    if (!passwordFlag)
        return true;
    login.exec();
    return login.Result() == LoginResult::Ok;
}

}  // namespace vironde
