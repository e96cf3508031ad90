// The configurator's settings in a throw-away home: first start, partial and mistyped values, names
// in other cases, and the one-time migration of the older INI file.

#include "configurator/login.h"
#include "configurator/password_form.h"
#include "configurator/settings.h"
#include "platform/app_paths.h"
#include "platform/settings_store.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "write_protect.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace vironde;

// Subkeys under the settings key, joined with the backslash that the store takes as its key
// separator.
const std::string Communication = std::string(ConfiguratorSettings::Key) + "\\Communication";
const std::string Security = std::string(ConfiguratorSettings::Key) + "\\Security";

struct Loaded {
    LinkSettings link;
    // Starts true, so the false expected after a first start shows that LoadSettings wrote the
    // value.
    bool protection = true;
};

// ConfiguratorSettings holds references to both fields, and LoadSettings fills them in place.
Loaded Load()
{
    Loaded l;
    ConfiguratorSettings(l.link, l.protection).LoadSettings();
    return l;
}

void ExpectLink(const LinkSettings& link, int port, int baud, int address, int parity, int stopBits)
{
    EXPECT_EQ(link.CommPort, port);
    EXPECT_EQ(link.CommBaud, baud);
    EXPECT_EQ(link.CommAddress, address);
    EXPECT_EQ(link.CommParity, parity);
    EXPECT_EQ(link.CommStopBits, stopBits);
}

// Writes values into a subkey of the settings key, creating it.
void Put(const std::string& key, std::initializer_list<std::pair<const char*, const char*>> values)
{
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(key, true));
    for (const auto& [name, value] : values)
        store.WriteString(name, value);
    store.CloseKey();
}

// Opens without creating, so a missing subkey gives nullopt instead of adding an empty key.
std::optional<std::string> Value(const std::string& key, const char* name)
{
    SettingsStore store;
    if (!store.OpenKey(key, false))
        return std::nullopt;
    return store.ReadString(name);
}

// Writes the text unchanged, so the tests supply the CRLF line ends of the older file themselves.
void WriteLegacyIni(const std::string& text)
{
    std::ofstream(AppPaths::UserFolder(AppProgram::Vironde) + ConfiguratorSettings::LegacyIniName) << text;
}

TEST(ConfiguratorSettings, FirstStartTakesTheDefaultsAndCloseWritesThemAll)
{
    TempHome home;
    Loaded l = Load();
    ExpectLink(l.link, 1, 9600, 1, 0, 2);
    EXPECT_FALSE(l.protection);
    SettingsStore store;
    // A first start creates the settings key but no Communication subkey; the values appear only
    // when saved.
    EXPECT_TRUE(store.KeyExists(ConfiguratorSettings::Key));
    EXPECT_FALSE(store.KeyExists(Communication));

    l.link.CommPort = 4;
    l.link.CommParity = 2;
    // The save writes all five link values as text, plus Enable "0" under Security, and a new load
    // reads them back.
    EXPECT_TRUE(ConfiguratorSettings(l.link, l.protection).SaveSettings());
    for (const auto& [name, value] : {std::pair{"Port", "4"}, {"Baud", "9600"}, {"Address", "1"}, {"Parity", "2"},
                                      {"StopBit", "2"}})
        EXPECT_EQ(Value(Communication, name), value) << name;
    EXPECT_EQ(Value(Security, "Enable"), "0");
    ExpectLink(Load().link, 4, 9600, 1, 2, 2);
}

// A settings file, or its folder, that cannot be written: the link settings, the password and its
// switch each say "Erro ao salvar configurações !", and the next start finds what was there before.
TEST(ConfiguratorSettings, WritesThatDoNotReachTheFileSaySo)
{
    TempHome home;
    ScriptedUiScope ui;
    Loaded l = Load();
    // Saved once while writable, so both the file and its folder exist before either is locked,
    // and "what was there before" is port 1.
    ASSERT_TRUE(ConfiguratorSettings(l.link, l.protection).SaveSettings());
    const QString folder = home.configDir() + "/Kelvane";
    const QString saveError = QString::fromUtf8("Erro ao salvar configurações !");
    // First the file alone is locked, then its whole folder.
    for (const QString& locked : {folder + "/Configurador Vireon.conf", folder}) {
        SCOPED_TRACE(locked.toStdString());
        ui.Clear();
        // Scoped to one pass, so the lock is lifted before the next target is tried.
        WriteProtect lock(locked);
        ASSERT_FALSE(lock.Writable());
        l.link.CommPort = 7;
        EXPECT_FALSE(ConfiguratorSettings(l.link, l.protection).SaveSettings());
        bool flag = false;
        // Enabling the password makes the second write; it fails like the first, so two identical
        // warnings are expected.
        ApplyPasswordAdmin(true, "abc", "abc", flag, {});
        EXPECT_TRUE(flag);  // on for this run all the same
        ASSERT_EQ(ui.MessageTexts(), (std::vector<QString>{saveError, saveError}));
        EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Warning);
        // Neither the password switch nor the port reached the store.
        EXPECT_FALSE(ReadProtectionEnabled());
        EXPECT_EQ(Load().link.CommPort, 1);
    }
}

TEST(ConfiguratorSettings, ValuesAsStored)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> communication;
        std::initializer_list<std::pair<const char*, const char*>> security;
        LinkSettings link;
        bool protection;
    };
    // A value present under the right name but missing here stays 0, not its default; only an
    // unreadable value takes the default (1, 9600, 1, 0, 2). Names match in any case, and Enable
    // accepts "1" but not "yes".
    const Case cases[] = {
        {"only Port: the others keep their start values", {{"Port", "3"}}, {}, {3, 0, 0, 0, 0}, false},
        {"names in other cases", {{"pORT", "5"}, {"baud", "19200"}, {"ADDRESS", "9"}, {"parity", "1"}, {"stopbit", "0"}},
         {{"ENABLE", "1"}}, {5, 19200, 9, 1, 0}, true},
        {"mistyped values take the defaults", {{"Port", "x"}, {"Baud", "abc"}, {"Address", ""}, {"Parity", "?"}, {"StopBit", "two"}},
         {{"Enable", "yes"}}, {1, 9600, 1, 0, 2}, false},
        {"other names are passed over", {{"Ports", "7"}, {"Baud", "4800"}}, {{"Password", "x"}}, {0, 4800, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh home for each case keeps keys from one case out of the next.
        TempHome home;
        Put(Communication, c.communication);
        Put(Security, c.security);
        const Loaded l = Load();
        ExpectLink(l.link, c.link.CommPort, c.link.CommBaud, c.link.CommAddress, c.link.CommParity, c.link.CommStopBits);
        EXPECT_EQ(l.protection, c.protection);
    }
}

TEST(ConfiguratorSettings, LegacyFileIsMigratedOnceAndWithoutAPasswordOfOurOwn)
{
    TempHome home;
    // Port and Address come from the older file, Baud takes 9600, and Enable=1 turns protection
    // on.
    WriteLegacyIni("[Communication]\r\nPort=6\r\nAddress=12\r\n[Security]\r\nEnable=1\r\n");
    Loaded l = Load();
    ExpectLink(l.link, 6, 9600, 12, 0, 0);  // parity and stop bits are not in the old file
    EXPECT_TRUE(l.protection);
    EXPECT_EQ(Value(Communication, "Baud"), "9600");
    // No password is stored when the older file had none.
    EXPECT_FALSE(Value(Security, "Password").has_value());

    // A second older file is ignored: the values of the first migration stay.
    WriteLegacyIni("[Communication]\r\nPort=8\r\nBaud=1200\r\n");
    ExpectLink(Load().link, 6, 9600, 12, 0, 0);
}

// An older file that cannot even be looked at (a link that leads round to itself) is none to
// migrate: the first start takes the defaults.
TEST(ConfiguratorSettings, ALegacyFileThatCannotBeLookedAtIsLeftAlone)
{
    TempHome home;
    const std::string legacy = AppPaths::UserFolder(AppProgram::Vironde) + ConfiguratorSettings::LegacyIniName;
    // A symbolic link that points to itself, so any attempt to open or read the older file fails.
    ASSERT_TRUE(QFile::link(QString::fromStdString(legacy), QString::fromStdString(legacy)));
    Loaded l;
    EXPECT_NO_THROW(l = Load());
    ExpectLink(l.link, 1, 9600, 1, 0, 2);
    EXPECT_FALSE(l.protection);
}

TEST(ConfiguratorSettings, LegacyPasswordIsStoredOnlyAsItsHash)
{
    TempHome home;
    std::string legacy = "Segredo";
    // The older file keeps each character shifted by LegacyPasswordShift; the test stores
    // "Segredo" that way.
    for (char& c : legacy)
        c = static_cast<char>(c + LegacyPasswordShift);
    WriteLegacyIni("[Security]\r\nEnable=0\r\nPassword=" + legacy + "\r\n");
    const Loaded l = Load();
    // Parity and stop bits are 0 after migration here as well, since the older file has no such
    // values.
    ExpectLink(l.link, 1, 9600, 1, 0, 0);
    EXPECT_FALSE(l.protection);
    const auto stored = Value(Security, "Password");
    ASSERT_TRUE(stored.has_value());
    // The stored form checks against the exact password and fails on a change of case.
    EXPECT_TRUE(CheckPasswordForm("Segredo", *stored));
    EXPECT_FALSE(CheckPasswordForm("segredo", *stored));
    QFile file(home.configDir() + "/Kelvane/Configurador Vireon.conf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The settings file holds neither the plain password nor its shifted form.
    EXPECT_FALSE(text.contains("Segredo"));
    EXPECT_FALSE(text.contains(QByteArray::fromStdString(legacy)));
}

TEST(ConfiguratorSettings, SecurityWithoutEnableIsOff)
{
    TempHome home;
    Put(Communication, {{"Port", "2"}});
    // A Security subkey with no Enable value reads as protection off.
    Put(Security, {});
    EXPECT_FALSE(Load().protection);
}

TEST(PasswordForm, SaltedAndChecked)
{
    const std::string a = StorePasswordForm("abc");
    const std::string b = StorePasswordForm("abc");
    // Two stores of one password differ, yet each checks, so the stored form depends on more than
    // the password.
    EXPECT_NE(a, b);
    EXPECT_TRUE(CheckPasswordForm("abc", a));
    EXPECT_TRUE(CheckPasswordForm("abc", b));
    EXPECT_FALSE(CheckPasswordForm("abd", a));
    // The plain text never passes as its own stored form, not even when both are empty, but an
    // empty password does check against its own stored form.
    EXPECT_FALSE(CheckPasswordForm("abc", "abc"));
    EXPECT_FALSE(CheckPasswordForm("", ""));
    EXPECT_TRUE(CheckPasswordForm("", StorePasswordForm("")));
}

}  // namespace
