/*
 * Runs the password administration dialog: a check box switches protection on or off, and two
 * entries take the new password and its repeat. Each show resets the reported flag, loads the
 * stored protection state into the box and enables the entries to match. OK hands the box and both
 * entries to ApplyPasswordAdmin, which either names an entry to focus and keeps the dialog open or
 * lets it accept. Every close clears both entries. btnSenhaClick puts a login before this dialog
 * when protection is on, and copies the flag back only after OK.
 */
#include "configurator/forms/upwdadmin.h"

#include "configurator/forms/ulogin.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/help_opener.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vironde {

namespace {

QLineEdit* PasswordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    EchoStars(edit);
    edit->setMaxLength(TFrmPwdAdmin::MaxPasswordLength);
    edit->setMinimumWidth(180);
    return edit;
}

}  // namespace

TFrmPwdAdmin::TFrmPwdAdmin(const std::optional<LanguageList>& lines, QWidget* parent)
    : QDialog(parent), texts_(LoginTextsFrom(lines))
{
    setObjectName("FrmPwdAdmin");
    setWindowTitle(texts_.AdminCaption);
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar without close, minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ckEnablePwd = new QCheckBox(texts_.EnableBox, this);
    ckEnablePwd->setObjectName("ckEnablePwd");
    // This is only a starting state: FormShow replaces it from the stored protection setting on
    // every show.
    ckEnablePwd->setChecked(true);
    Label2 = new QLabel(texts_.NewLabel, this);
    edNewPwd = PasswordEdit(this, "edNewPwd");
    Label1 = new QLabel(texts_.RepeatLabel, this);
    edRepeatPwd = PasswordEdit(this, "edRepeatPwd");
    BitBtn1 = new QPushButton(texts_.OkButton, this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(texts_.CancelButton, this);
    BitBtn2->setObjectName("BitBtn2");
    btnAjuda = new QPushButton(texts_.HelpButton, this);
    btnAjuda->setObjectName("btnAjuda");

    auto* entries = new QGridLayout;
    entries->addWidget(Label2, 0, 0);
    entries->addWidget(edNewPwd, 0, 1);
    entries->addWidget(Label1, 1, 0);
    entries->addWidget(edRepeatPwd, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(btnAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ckEnablePwd);
    layout->addLayout(entries);
    layout->addLayout(buttons);

    // The entries follow the box however it changes; the show sets it with signals blocked.
    connect(ckEnablePwd, &QCheckBox::toggled, this, [this] { ckEnablePwdClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ExitByCancel(*this, *BitBtn2);
    connect(btnAjuda, &QPushButton::clicked, this, [this] { btnAjudaClick(); });
    connect(edNewPwd, &QLineEdit::returnPressed, this, [this] { edNewPwdKeyPress(); });
    connect(edRepeatPwd, &QLineEdit::returnPressed, this, [this] { edRepeatPwdKeyPress(); });
}

void TFrmPwdAdmin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFrmPwdAdmin::done(int result)
{
    // Both accept and reject end here, so the entries are emptied on every close before the base
    // class finishes it.
    FormClose();
    QDialog::done(result);
}

void TFrmPwdAdmin::EnableEntries()
{
    const bool on = ckEnablePwd->isChecked();
    for (QLineEdit* edit : {edNewPwd, edRepeatPwd}) {
        edit->setEnabled(on);
        QPalette palette = edit->palette();
        // The window colour when usable, the button face when not.
        palette.setColor(QPalette::Base, on ? QColor(Qt::white) : palette.color(QPalette::Button));
        edit->setPalette(palette);
    }
}

void TFrmPwdAdmin::FormShow()
{
    // Cleared on each show, so a Cancel after an earlier OK reports no flag.
    passwordFlag_.reset();
    {
        const QSignalBlocker fill(ckEnablePwd);
        ckEnablePwd->setChecked(ReadProtectionEnabled());
    }
    // Called directly because the blocked toggle did not run ckEnablePwdClick.
    EnableEntries();
    if (ckEnablePwd->isChecked())
        edNewPwd->setFocus();
    else
        ckEnablePwd->setFocus();
}

void TFrmPwdAdmin::FormClose()
{
    edNewPwd->clear();
    edRepeatPwd->clear();
}

void TFrmPwdAdmin::ckEnablePwdClick()
{
    EnableEntries();
    if (ckEnablePwd->isChecked())
        edNewPwd->setFocus();
}

void TFrmPwdAdmin::BitBtn1Click()
{
    // ApplyPasswordAdmin writes the new flag here; it is kept only when the outcome closes the
    // dialog.
    bool flag = false;
    const AdminOutcome outcome =
        ApplyPasswordAdmin(ckEnablePwd->isChecked(), edNewPwd->text(), edRepeatPwd->text(), flag, texts_);
    // When the outcome keeps the dialog open, focus goes to the entry it names and passwordFlag_
    // stays as it was.
    if (!outcome.close) {
        (outcome.focus == AdminFocus::NewPassword ? edNewPwd : edRepeatPwd)->setFocus();
        return;
    }
    passwordFlag_ = flag;
    accept();
}

void TFrmPwdAdmin::BitBtn2Click() { reject(); }

void TFrmPwdAdmin::btnAjudaClick() { HelpOpener(AppProgram::Vironde).Open(PasswordHelpTopic); }

// Enter walks the form from the new password to the repeat, then to the OK button, only moving
// focus without clicking it.
void TFrmPwdAdmin::edNewPwdKeyPress() { edRepeatPwd->setFocus(); }

void TFrmPwdAdmin::edRepeatPwdKeyPress() { BitBtn1->setFocus(); }

void btnSenhaClick(TFrmLogin& login, TFrmPwdAdmin& admin, bool& passwordFlag)
{
    // With protection off the login is skipped; with it on, any login result other than Ok ends
    // here and leaves passwordFlag unchanged.
    if (passwordFlag) {
        login.exec();
        if (login.Result() != LoginResult::Ok)
            return;
    }
    admin.exec();
    // Cancel leaves PasswordFlag empty, so the caller's flag changes only after OK.
    if (const std::optional<bool> flag = admin.PasswordFlag())
        passwordFlag = *flag;
}

}  // namespace vironde
