/*
 * Tests SettingsStore, which maps registry-style backslash paths onto settings files. A key at
 * \Software\Kelvane\<program> is the file <program>.conf in the config folder, and deeper names
 * are groups inside it. OpenKey sets the current key and later calls resolve relative names
 * against it. Names of keys and values match without regard to case, and typed reads convert from
 * what was stored. CloseKey reports whether pending writes reached the disk.
 */
#include "platform/settings_store.h"

#include "temp_home.h"
#include "write_protect.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The program level, three names deep; only keys at or below it are backed by a file.
const std::string kProgramKey = "\\Software\\Kelvane\\Plotmira";
const std::string kPreferences = kProgramKey + "\\Settings\\Preferences";

class SettingsStoreTest : public ::testing::Test {
protected:
    // The file that backs a program key in this test's home.
    QString ProgramFile(const char* program) const { return home_.configDir() + "/Kelvane/" + program + ".conf"; }

    TempHome home_;
};

TEST_F(SettingsStoreTest, ProgramKeysAreFilesOfTheConfigFolderAndSubkeysAreGroups) {
    {
        SettingsStore store;
        EXPECT_FALSE(store.KeyExists(kProgramKey));
        // Without create, opening a missing key fails; with create it succeeds and becomes the
        // current key.
        EXPECT_FALSE(store.OpenKey(kPreferences, false));
        ASSERT_TRUE(store.OpenKey(kPreferences, true));
        EXPECT_EQ(store.CurrentPath(), kPreferences);
        EXPECT_TRUE(store.WriteInteger("Graph", 16777215));
        store.CloseKey();
        ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Configurador Vireon\\Settings", true));
        EXPECT_EQ(store.GetValueNames(), std::vector<std::string>{});  // an empty key exists
    }
    // Both program files exist after the store goes away, including the one whose key holds no
    // values.
    EXPECT_TRUE(QFileInfo::exists(ProgramFile("Plotmira")));
    EXPECT_TRUE(QFileInfo::exists(ProgramFile("Configurador Vireon")));

    SettingsStore store;
    EXPECT_TRUE(store.KeyExists("\\Software\\Kelvane\\Configurador Vireon\\Settings"));
    EXPECT_FALSE(store.KeyExists("\\Software\\Kelvane\\Configurador Vireon\\Settings\\Communication"));
    ASSERT_TRUE(store.OpenKey(kProgramKey, false));
    EXPECT_TRUE(store.KeyExists("Settings"));            // relative to the open key
    EXPECT_TRUE(store.KeyExists("SETTINGS\\preferences"));  // names match without regard to case
    EXPECT_FALSE(store.KeyExists("Configurator"));
    EXPECT_EQ(store.GetKeyNames(), std::vector<std::string>{"Settings"});
    ASSERT_TRUE(store.OpenKey("settings\\Preferences", false));
    EXPECT_EQ(store.CurrentPath(), kPreferences);  // the case of the names on disk
    EXPECT_EQ(store.ReadInteger("Graph"), 16777215);
}

TEST_F(SettingsStoreTest, TypedReadsFailOnValuesOfAnotherType) {
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kPreferences, true));
    // Each name is written in one type and then read back as several others.
    store.WriteString("Linha Pontilhada", "sim");
    store.WriteString("Baud", "9600");
    store.WriteInteger("Cor", 255);
    store.WriteBool("Scale", true);
    store.WriteFloat("Window Size", 10.0 / 1440.0);

    // Text that is not a number or a boolean fails every typed read instead of yielding a default.
    EXPECT_EQ(store.ReadBool("Linha Pontilhada"), std::nullopt);
    EXPECT_EQ(store.ReadInteger("Linha Pontilhada"), std::nullopt);
    EXPECT_EQ(store.ReadFloat("Linha Pontilhada"), std::nullopt);
    EXPECT_EQ(store.ReadInteger("Baud"), 9600);  // stored as text: the text is what counts
    EXPECT_EQ(store.ReadInteger("Cor"), 255);
    // Integers and booleans convert both ways: 255 reads as true and true reads as 1.
    EXPECT_EQ(store.ReadBool("Cor"), true);
    EXPECT_EQ(store.ReadBool("Scale"), true);
    EXPECT_EQ(store.ReadInteger("Scale"), 1);
    // The float comes back exactly equal, not merely close.
    EXPECT_EQ(store.ReadFloat("Window Size"), 10.0 / 1440.0);
    EXPECT_EQ(store.ReadInteger("Missing"), std::nullopt);
    EXPECT_EQ(store.ReadString("Missing"), std::nullopt);
}

TEST_F(SettingsStoreTest, ValueNamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kProgramKey + "\\Settings\\Communication", true));
    store.WriteInteger("Port", 3);
    // The second write differs only in case, so it overwrites the same value and keeps the first
    // spelling.
    store.WriteInteger("PORT", 4);
    EXPECT_EQ(store.GetValueNames(), std::vector<std::string>{"Port"});
    EXPECT_EQ(store.ReadInteger("port"), 4);
    EXPECT_TRUE(store.ValueExists("pOrT"));
    EXPECT_TRUE(store.DeleteValue("PORT"));
    EXPECT_FALSE(store.ValueExists("Port"));
    // Deleting an absent value reports false.
    EXPECT_FALSE(store.DeleteValue("Port"));

    // A translated value name may hold characters the settings file gives a meaning of its own.
    const std::string odd = "Comunica\xE7\xE3o Autom\xE1tica/Auto \\ 100%2F";
    // The slash, backslash and percent stay part of one value name; no subkey appears.
    store.WriteBool(odd, true);
    EXPECT_EQ(store.GetValueNames(), std::vector<std::string>{odd});
    EXPECT_EQ(store.GetKeyNames(), std::vector<std::string>{});
    EXPECT_EQ(store.ReadBool(odd), true);
}

TEST_F(SettingsStoreTest, Cp1252TextsRoundTrip) {
    std::string text;
    // Every byte value except zero goes into the text, plus a comma and leading and trailing
    // blanks. The text is read back from a fresh store under a name that differs only in case.
    for (int b = 1; b < 256; ++b)
        text.push_back(static_cast<char>(b));
    text += "  , trailing blanks  ";
    {
        SettingsStore store;
        ASSERT_TRUE(store.OpenKey(kProgramKey + "\\Configurator", true));
        store.WriteString("Caminho \xC1udio", text);
    }
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kProgramKey + "\\Configurator", false));
    EXPECT_EQ(store.ReadString("caminho \xE1udio"), text);
}

TEST_F(SettingsStoreTest, DeleteKeyRemovesTheSubtreeOrTheProgramFile) {
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kPreferences, true));
    store.WriteInteger("Graph", 1);
    ASSERT_TRUE(store.OpenKey(kProgramKey + "\\Settings\\Debug", true));
    store.WriteBool("Enabled", true);
    ASSERT_TRUE(store.OpenKey(kProgramKey, false));

    // Removes only the Preferences group; its sibling Debug remains.
    EXPECT_TRUE(store.DeleteKey("Settings\\Preferences"));
    EXPECT_FALSE(store.KeyExists("Settings\\Preferences"));
    EXPECT_TRUE(store.KeyExists("Settings\\Debug"));
    // A path above the program level has no file to delete, so it is refused.
    EXPECT_FALSE(store.DeleteKey("\\Software\\Kelvane"));  // above the program keys: refused
    // Deleting the program key itself removes its whole settings file.
    EXPECT_TRUE(store.DeleteKey(kProgramKey));
    EXPECT_FALSE(QFileInfo::exists(ProgramFile("Plotmira")));
    EXPECT_FALSE(store.KeyExists(kProgramKey));
}

TEST_F(SettingsStoreTest, WritesNeedAnOpenProgramKey) {
    SettingsStore store;
    EXPECT_FALSE(store.WriteInteger("Port", 1));
    // \Software\Kelvane can be opened, but values can only be written at program level or below.
    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane", true));
    EXPECT_FALSE(store.WriteInteger("Port", 1));
    // Paths outside \Software are refused.
    EXPECT_FALSE(store.OpenKey("\\Environment", true));
}

// Closing the key reports whether its writes reached the file: a settings file, or its folder, that
// cannot be written fails and keeps its bytes; a key only read closes well.
TEST_F(SettingsStoreTest, WritesThatDoNotReachTheFileFail) {
    const QString file = ProgramFile("Plotmira");
    // Runs once with the file itself locked and once with its folder locked.
    for (const QString& locked : {file, QFileInfo(file).absolutePath()}) {
        SCOPED_TRACE(locked.toStdString());
        {
            SettingsStore store;
            ASSERT_TRUE(store.OpenKey(kPreferences, true));
            ASSERT_TRUE(store.WriteInteger("Graph", 1));
            ASSERT_TRUE(store.WriteInteger("Grid", 1));
            ASSERT_TRUE(store.CloseKey());
        }
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QByteArray before = read.readAll();
        read.close();
        {
            WriteProtect lock(locked);
            // Stops the round if the lock did not actually make the target unwritable.
            ASSERT_FALSE(lock.Writable());
            SettingsStore store;
            ASSERT_TRUE(store.OpenKey(kPreferences, false));
            EXPECT_EQ(store.ReadInteger("Graph"), 1);
            // A key that was only read closes successfully even though the file cannot be written.
            EXPECT_TRUE(store.CloseKey());
            ASSERT_TRUE(store.OpenKey(kPreferences, false));
            // The write is accepted in memory; the failure surfaces only when CloseKey tries to
            // save.
            EXPECT_TRUE(store.WriteInteger("Graph", 2));
            EXPECT_FALSE(store.CloseKey());
            ASSERT_TRUE(store.OpenKey(kPreferences, false));
            EXPECT_TRUE(store.DeleteValue("Grid"));
            EXPECT_FALSE(store.CloseKey());
            // Creating a new group fails at once while the file is locked.
            EXPECT_FALSE(store.OpenKey(kProgramKey + "\\Settings\\Debug", true));
        }
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        // Failed saves leave the file's bytes exactly as they were.
        EXPECT_EQ(read.readAll(), before);
        read.close();
    }
}

TEST(SettingsStoreIsolation, EachTempHomeStartsEmpty) {
    // A second TempHome must not see the value written under the first.
    for (int round = 0; round < 2; ++round) {
        TempHome home;
        SettingsStore store;
        EXPECT_FALSE(store.KeyExists(kProgramKey)) << round;
        ASSERT_TRUE(store.OpenKey(kPreferences, true));
        store.WriteInteger("Graph", round);
        store.CloseKey();
        EXPECT_TRUE(QFileInfo::exists(home.configDir() + "/Kelvane/Plotmira.conf"));
    }
}

}  // namespace
