#pragma once

#include "platform/language_list.h"

#include <QString>

#include <optional>
#include <string>

namespace vironde {

// The configurator's own lock: whether it is on (Security\Enable) and the stored form of its
// password (Security\Password, a salted hash, never the password or anything that gives it back).
bool ReadProtectionEnabled();
// The stored form; empty when the subkey or the value is missing.
std::string ReadStoredPassword();
// A Password still in the older configurator's shifted form is replaced by the hash of the
// password it hides. Run once the settings key is open, when the settings are loaded. False when
// the hash did not reach the settings file.
bool MendStoredPassword();

// The texts of the login and password dialogs: built in, or the translation file's lines.
struct LoginTexts {
    QString LoginCaption = QStringLiteral("Senha de Proteção");
    QString PasswordLabel = QStringLiteral("Senha: ");
    QString AdminCaption = QStringLiteral("Administração de Senha");
    QString NewLabel = QStringLiteral("Nova senha: ");
    QString RepeatLabel = QStringLiteral("Digite novamente: ");
    QString EnableBox = QStringLiteral("&Utilizar proteção por senha");
    QString HelpButton = QStringLiteral("&Ajuda");
    QString CancelButton = QStringLiteral("&Cancel");
    QString OkButton = QStringLiteral("&Ok");
    QString Attention = QStringLiteral("Atenção");
    QString WrongPassword = QStringLiteral("Senha inválida! Tente novamente.");
    QString NewMissing = QStringLiteral("Nova senha deve ser digitada!");
    QString RepeatMissing = QStringLiteral("A nova senha deve ser digitada nos dois campos!");
    QString Mismatch = QStringLiteral("Senha digitada incorretamente! Tente novamente.");
    QString SaveError = QStringLiteral("Erro ao salvar configurações !");
    // A password is stored as the hash of its cp1252 bytes: a character outside the code page
    // would be stored as '?' and any other such character would then match it.
    QString Unstorable = QStringLiteral("A senha contém caracteres não permitidos!");
};
// The lines of the translation file replace them when it was loaded.
LoginTexts LoginTextsFrom(const std::optional<LanguageList>& lines);

enum class LoginResult { Ok, Cancel, Abort };

// The login's check: three wrong entries a run, counted across every showing. Once they are used up
// every further wrong entry ends the login at once, so guessing never goes on.
class LoginCheck {
public:
    static constexpr int Tries = 3;

    // The dialog became active: the stored form is read afresh.
    void FormActivate();
    // Whether the entry is the password. With no password stored only the empty entry is; an
    // entry with a character outside cp1252 never is (no stored password holds one).
    bool CheckPassword(const QString& text) const;
    // OK pressed: Ok for the password; else the error box, one try less, and Abort once none is
    // left; nothing while the dialog stays open.
    std::optional<LoginResult> OkPressed(const QString& text, const LoginTexts& texts);
    int TriesLeft() const { return tries_; }

private:
    std::string stored_;
    int tries_ = Tries;
};

// 0 both entries given and equal, 1 the repeated entry empty, 2 they differ, 3 the new entry empty.
int ValidateNewPassword(const QString& newPassword, const QString& repeated);

// What the administration dialog does after its OK.
enum class AdminFocus { None, NewPassword, RepeatedPassword };
struct AdminOutcome {
    bool close = true;
    AdminFocus focus = AdminFocus::None;
};
// OK of the administration dialog: with the protection ticked the new password must be typed twice
// (a box tells what is missing, the dialog stays open), in cp1252 characters only (a box refuses
// any other); then Enable and the password's stored form are written. Unticked writes Enable = false and keeps the stored password. passwordFlag follows
// the box, also when the settings could not be written.
AdminOutcome ApplyPasswordAdmin(bool enable, const QString& newPassword, const QString& repeated,
                                bool& passwordFlag, const LoginTexts& texts);

// The help topic of the administration dialog.
constexpr const char* PasswordHelpTopic = "Virdel.chm::/html/vird0lb5.htm";

}  // namespace vironde
