// The configurator's lock: the login's tries, the administration's checks and writes, and what the
// settings hold of a password.

#include "configurator/login.h"
#include "configurator/password_form.h"
#include "configurator/settings.h"
#include "platform/settings_store.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace vironde;

// Path of the security subkey under the configurator's settings key; StoredPassword and the mend
// test both open it by this name.
const std::string Security = std::string(ConfiguratorSettings::Key) + "\\Security";

// Returns the raw Password value of the security subkey, or nullopt when the subkey cannot be
// opened, which the tests take to mean that nothing was stored.
std::optional<std::string> StoredPassword()
{
    SettingsStore store;
    if (!store.OpenKey(Security, false))
        return std::nullopt;
    return store.ReadString("Password");
}

// Reads the settings file as raw bytes from the temporary home's config directory; a missing or
// unreadable file gives an empty array, which the settings test asserts against before it searches
// the bytes.
QByteArray SettingsFile(const TempHome& home)
{
    QFile file(home.configDir() + "/Kelvane/Configurador Vireon.conf");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds amount to every byte modulo 256, so 'A' (65) shifted by 1 becomes 'B' and a byte of 255
// shifted by 1 wraps to 0; it builds both the legacy stored form and the patterns searched for in
// the settings file.
std::string Shifted(const std::string& text, int amount)
{
    std::string shifted = text;
    for (char& c : shifted)
        c = static_cast<char>((static_cast<unsigned char>(c) + amount) & 0xFF);
    return shifted;
}

// Runs a full settings load with throwaway link settings and flag; the mend test calls it twice to
// show that the legacy conversion happens once.
void Load()
{
    LinkSettings link;
    bool flag = false;
    ConfiguratorSettings(link, flag).LoadSettings();
}

TEST(Login, ThreeWrongEntriesARunAcrossShowings)
{
    TempHome home;
    ScriptedUiScope ui;
    bool flag = false;
    // Enabling with two matching entries closes the dialog, sets the flag and persists read
    // protection.
    ASSERT_TRUE(ApplyPasswordAdmin(true, "Segredo", "Segredo", flag, {}).close);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(ReadProtectionEnabled());

    LoginCheck login;
    login.FormActivate();
    // A wrong entry returns no result, so the form stays open and shows one error box; the right
    // entry shows none, hence two calls in all.
    EXPECT_FALSE(login.OkPressed("segredo", {}).has_value());  // case counts
    EXPECT_FALSE(login.OkPressed("Segred", {}).has_value());
    EXPECT_EQ(login.OkPressed("Segredo", {}), LoginResult::Ok);
    EXPECT_EQ(ui.Calls().size(), 2u);
    EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Error);
    EXPECT_EQ(ui.Calls()[0].text, "Senha inválida! Tente novamente.");

    // Later in the run, at the password button: the last try.
    login.FormActivate();
    // The right entry at the first showing did not give back the two spent tries, so this single
    // wrong entry is the last one and aborts.
    EXPECT_EQ(login.OkPressed("x", {}), LoginResult::Abort);
    // Used up: every further wrong entry ends the login at once.
    EXPECT_EQ(login.OkPressed("y", {}), LoginResult::Abort);
    // Once the tries are used up, the right password still returns Ok; only wrong entries abort.
    EXPECT_EQ(login.OkPressed("Segredo", {}), LoginResult::Ok);
}

TEST(Login, WithoutAStoredPasswordOnlyTheEmptyEntryIsRight)
{
    TempHome home;
    ScriptedUiScope ui;
    LoginCheck login;
    login.FormActivate();
    // With no Password value, the empty entry matches and a lone space does not, so the entry is
    // not trimmed.
    EXPECT_TRUE(login.CheckPassword(""));
    EXPECT_FALSE(login.CheckPassword(" "));
}

TEST(PasswordAdmin, EntriesAreCheckedInOrder)
{
    struct Case {
        const char* newPassword;
        const char* repeated;
        int code;
        const char* message;
        AdminFocus focus;
    };
    // The rows show the order of the checks: an empty new password is reported before anything
    // about the repeat, an empty repeat before a mismatch, and the mismatch check is
    // case-sensitive ('abc' against 'abC' gives code 2).
    const Case cases[] = {
        {"", "", 3, "Nova senha deve ser digitada!", AdminFocus::NewPassword},
        {"", "abc", 3, "Nova senha deve ser digitada!", AdminFocus::NewPassword},
        {"abc", "", 1, "A nova senha deve ser digitada nos dois campos!", AdminFocus::RepeatedPassword},
        {"abc", "abC", 2, "Senha digitada incorretamente! Tente novamente.", AdminFocus::RepeatedPassword},
        {"abc", "abc", 0, nullptr, AdminFocus::None},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh home and a fresh scripted UI, so it sees only its own message box
        // and its own stored state.
        TempHome home;
        ScriptedUiScope ui;
        EXPECT_EQ(ValidateNewPassword(c.newPassword, c.repeated), c.code) << c.newPassword << "/" << c.repeated;
        bool flag = false;
        const AdminOutcome outcome = ApplyPasswordAdmin(true, c.newPassword, c.repeated, flag, {});
        // The dialog closes and the flag turns true only for code 0; any other code leaves the
        // focus on the field named in the row.
        EXPECT_EQ(outcome.close, c.code == 0);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(flag, c.code == 0);
        if (c.message) {
            ASSERT_EQ(ui.Calls().size(), 1u);
            EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Warning);
            EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8(c.message));
            // A refused entry writes nothing to the security subkey.
            EXPECT_FALSE(StoredPassword().has_value());
        }
    }
}

// The stored form is the hash of the password's cp1252 bytes, as stored passwords already are. A
// character outside the code page has no byte: such a password is refused, never stored or matched
// as '?' (four Cyrillic letters are not "????", nor any other four).
TEST(PasswordAdmin, APasswordOutsideTheCodePageIsRefusedNotFolded)
{
    TempHome home;
    ScriptedUiScope ui;
    const QString cyrillic = QString::fromUtf8("\u0416\u0414\u0424\u042F");
    bool flag = false;
    const AdminOutcome refused = ApplyPasswordAdmin(true, cyrillic, cyrillic, flag, {});
    EXPECT_FALSE(refused.close);
    EXPECT_EQ(refused.focus, AdminFocus::NewPassword);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(StoredPassword().has_value());
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Warning);
    EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("A senha contém caracteres não permitidos!"));

    // Two entries that would fold to the same bytes are told apart first.
    ui.Clear();
    // The mismatch message appears instead of the code-page one, so the two entries are compared
    // before either is converted to bytes.
    EXPECT_FALSE(ApplyPasswordAdmin(true, cyrillic, QString::fromUtf8("\u0411\u0411\u0411\u0411"), flag, {}).close);
    EXPECT_EQ(ui.Calls().at(0).text, QString::fromUtf8("Senha digitada incorretamente! Tente novamente."));

    // "????" typed as it stands, and "Medição", are stored; the Cyrillic letters open neither.
    for (const QString& password : {QString("????"), QString::fromUtf8("Medição")}) {
        SCOPED_TRACE(password.toStdString());
        ui.Clear();
        ASSERT_TRUE(ApplyPasswordAdmin(true, password, password, flag, {}).close);
        LoginCheck login;
        login.FormActivate();
        // 'Medição' can be stored because ç and ã exist in cp1252; the Cyrillic entry has no
        // cp1252 bytes and so can match neither hash.
        EXPECT_TRUE(login.CheckPassword(password));
        EXPECT_FALSE(login.CheckPassword(cyrillic));
        EXPECT_FALSE(login.OkPressed(cyrillic, {}).has_value());
        EXPECT_EQ(ui.Calls().back().text, QString::fromUtf8("Senha inválida! Tente novamente."));
        // The failed Cyrillic try on a new LoginCheck counts as one spent try.
        EXPECT_EQ(login.TriesLeft(), LoginCheck::Tries - 1);
    }
}

TEST(PasswordAdmin, TurningOffKeepsThePasswordAndTheSettingsNeverHoldIt)
{
    TempHome home;
    ScriptedUiScope ui;
    const std::string password = "Senha Forte 30 caracteres ok!!";
    ASSERT_EQ(password.size(), 30u);
    bool flag = false;
    ApplyPasswordAdmin(true, QString::fromStdString(password), QString::fromStdString(password), flag, {});
    const std::optional<std::string> stored = StoredPassword();
    ASSERT_TRUE(stored.has_value());

    // Turning protection off with empty entries clears the flag and the setting but leaves the
    // stored hash as it was.
    ApplyPasswordAdmin(false, "", "", flag, {});
    EXPECT_FALSE(flag);
    EXPECT_FALSE(ReadProtectionEnabled());
    EXPECT_EQ(StoredPassword(), stored);

    const QByteArray file = SettingsFile(home);
    ASSERT_FALSE(file.isEmpty());
    // All 256 byte shifts are searched for, shift 0 being the plain text, so neither the password
    // nor any shifted copy of it may appear in the file.
    for (int amount = 0; amount < 256; ++amount)
        EXPECT_FALSE(file.contains(QByteArray::fromStdString(Shifted(password, amount)))) << "shift " << amount;
    // Neither the enable nor the disable showed a message box.
    EXPECT_TRUE(ui.Calls().empty());
}

TEST(PasswordMend, AnOldShiftedPasswordBecomesItsHashOnce)
{
    TempHome home;
    {
        SettingsStore store;
        ASSERT_TRUE(store.OpenKey(Security, true));
        store.WriteBool("Enable", true);
        // Seeds the old stored form, the password with LegacyPasswordShift added to each byte,
        // with protection enabled.
        store.WriteString("Password", Shifted("Segredo", LegacyPasswordShift));
        store.CloseKey();
    }
    Load();
    // After one load, the stored value is a hash that CheckPasswordForm accepts for the original
    // text, and the shifted text is gone from the file.
    const std::optional<std::string> hashed = StoredPassword();
    ASSERT_TRUE(hashed.has_value());
    EXPECT_TRUE(CheckPasswordForm("Segredo", *hashed));
    EXPECT_FALSE(SettingsFile(home).contains(QByteArray::fromStdString(Shifted("Segredo", LegacyPasswordShift))));
    // A second load leaves the hash untouched, so a value that is already converted is not hashed
    // again.
    Load();
    EXPECT_EQ(StoredPassword(), hashed);

    LoginCheck login;
    login.FormActivate();
    // The login accepts the original text against the converted value.
    EXPECT_TRUE(login.CheckPassword("Segredo"));
}

}  // namespace
