/*
 * Guards the configurator with a password kept under the Security subkey of the settings key. The
 * read functions fall back to defaults when the subkey or value is absent, MendStoredPassword
 * rewrites an older stored form as a hash, and ApplyPasswordAdmin validates and writes a new one.
 * LoginCheck reads the stored form when its dialog activates and counts wrong entries down across
 * calls to OkPressed.
 */
#include "configurator/login.h"

#include "configurator/password_form.h"
#include "configurator/settings.h"
#include "configurator/translation.h"
#include "platform/cp1252.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

namespace vironde {

namespace {

const char Enable[] = "Enable";
const char Password[] = "Password";
// The marker every stored form of ours begins with.
const char HashScheme[] = "pbkdf2-sha256$";

std::string SecurityKey() { return std::string(ConfiguratorSettings::Key) + "\\Security"; }

// With no translation loaded the built-in text stays; otherwise the built-in text goes to
// TranslatedLine as cp1252 with the line number, and the result is converted back.
void Translate(const std::optional<LanguageList>& lines, int line, QString& text)
{
    if (lines)
        text = Cp1252::ToQString(TranslatedLine(*lines, line, Cp1252::FromQString(text)));
}

}  // namespace

bool ReadProtectionEnabled()
{
    SettingsStore store;
    // A missing subkey means protection is off.
    if (!store.OpenKey(SecurityKey(), false))
        return false;
    return store.ReadBool(Enable).value_or(false);
}

std::string ReadStoredPassword()
{
    SettingsStore store;
    if (!store.OpenKey(SecurityKey(), false))
        return {};
    return store.ReadString(Password).value_or(std::string());
}

bool MendStoredPassword()
{
    SettingsStore store;
    // Returns true because there is nothing to mend, so nothing failed to be written.
    if (!store.OpenKey(SecurityKey(), false))
        return true;
    const std::optional<std::string> stored = store.ReadString(Password);
    // rfind at position 0 tests only the prefix; a value already carrying the hash marker is left
    // alone.
    if (!stored || stored->rfind(HashScheme, 0) == 0)
        return true;
    // The hidden password is recovered by LegacyPasswordText and then hashed; CloseKey's result
    // tells whether the hash reached the settings.
    store.WriteString(Password, StorePasswordForm(LegacyPasswordText(*stored)));
    return store.CloseKey();
}

LoginTexts LoginTextsFrom(const std::optional<LanguageList>& lines)
{
    LoginTexts t;
    Translate(lines, 272, t.PasswordLabel);
    Translate(lines, 273, t.LoginCaption);
    Translate(lines, 138, t.Attention);
    Translate(lines, 274, t.WrongPassword);
    Translate(lines, 278, t.AdminCaption);
    Translate(lines, 279, t.NewLabel);
    Translate(lines, 280, t.RepeatLabel);
    Translate(lines, 281, t.EnableBox);
    Translate(lines, 39, t.HelpButton);
    Translate(lines, 37, t.CancelButton);
    Translate(lines, 36, t.OkButton);
    Translate(lines, 275, t.NewMissing);
    Translate(lines, 276, t.RepeatMissing);
    Translate(lines, 274, t.Mismatch);
    return t;
}

// CheckPassword compares against what the settings held at the last activation, not at the moment
// OK is pressed.
void LoginCheck::FormActivate() { stored_ = ReadStoredPassword(); }

bool LoginCheck::CheckPassword(const QString& text) const
{
    if (stored_.empty())
        return text.isEmpty();
    // An entry with a non-cp1252 character is refused before conversion, which would otherwise
    // turn such characters into '?'.
    return Cp1252::Holds(text) && CheckPasswordForm(Cp1252::FromQString(text), stored_);
}

std::optional<LoginResult> LoginCheck::OkPressed(const QString& text, const LoginTexts& texts)
{
    if (CheckPassword(text))
        return LoginResult::Ok;
    Ui::Get().Error(texts.Attention, texts.WrongPassword);
    // tries_ is never reset, so with three tries the third wrong entry returns Abort, and so does
    // every later one.
    --tries_;
    if (tries_ <= 0)
        return LoginResult::Abort;
    return std::nullopt;
}

int ValidateNewPassword(const QString& newPassword, const QString& repeated)
{
    // The new entry is checked first, so two empty entries give 3.
    if (newPassword.isEmpty())
        return 3;
    if (repeated.isEmpty())
        return 1;
    return newPassword == repeated ? 0 : 2;
}

AdminOutcome ApplyPasswordAdmin(bool enable, const QString& newPassword, const QString& repeated,
                                bool& passwordFlag, const LoginTexts& texts)
{
    if (enable) {
        switch (ValidateNewPassword(newPassword, repeated)) {
        case 3:
            Ui::Get().Warning(texts.Attention, texts.NewMissing);
            return {false, AdminFocus::NewPassword};
        case 1:
            Ui::Get().Warning(texts.Attention, texts.RepeatMissing);
            return {false, AdminFocus::RepeatedPassword};
        case 2:
            Ui::Get().Warning(texts.Attention, texts.Mismatch);
            return {false, AdminFocus::RepeatedPassword};
        default:
            break;
        }
        if (!Cp1252::Holds(newPassword)) {
            Ui::Get().Warning(texts.Attention, texts.Unstorable);
            return {false, AdminFocus::NewPassword};
        }
    }
    SettingsStore store;
    // Opened with true here, unlike in the read functions.
    bool written = store.OpenKey(SecurityKey(), true);
    if (written) {
        store.WriteBool(Enable, enable);
        // Disabling writes only Enable; the previously stored password stays.
        if (enable)
            store.WriteString(Password, StorePasswordForm(Cp1252::FromQString(newPassword)));
        written = store.CloseKey();
    }
    if (!written)
        Ui::Get().Warning(texts.Attention, texts.SaveError);
    // Set even when writing failed, and the default outcome closes the dialog.
    passwordFlag = enable;
    return {};
}

}  // namespace vironde
