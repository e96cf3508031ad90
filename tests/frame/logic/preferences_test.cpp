/*
 * Tests reading and writing program preferences through SettingsStore. The cases cover: defaults
 * for an absent key, per-value fallbacks, the translated name of the automatic communication
 * value, and the debug flag. They also cover one-time migration of an older INI file into the
 * store, writers reporting a store that cannot be written, and the start INI reader. Each store is
 * created inside a TempHome, whose folder also holds the INI files these tests write.
 */
#include "main/frame/preferences.h"

#include "platform/ini_file.h"
#include "platform/settings_store.h"
#include "temp_home.h"
#include "write_protect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

// Key the preferences are read from; tests write under it directly to set up stored values.
const std::string kPrefsKey = "\\Software\\Kelvane\\Plotmira\\Settings\\Preferences";

// Values LoadPreferences gives only when the preferences key does not exist at all.
void ExpectMissingKeyDefaults(const Preferences& p) {
    EXPECT_EQ(p.GraphColor, 16777215);
    EXPECT_EQ(p.GridColor, 8421504);
    EXPECT_FALSE(p.ScaleAuto);
    EXPECT_TRUE(p.AutoComm);
    EXPECT_EQ(p.AlarmColor, 255);
    EXPECT_EQ(p.AlarmWidth, 2);
    EXPECT_FALSE(p.AlarmDotted);
    EXPECT_DOUBLE_EQ(p.WindowSize, kDefaultWindowSize);
    EXPECT_FALSE(p.DebugEnabled);
}

TEST(LoadPreferences, NoKeyGivesTheDefaults) {
    TempHome home;
    SettingsStore store;
    Preferences prefs;
    LoadPreferences(store, BuiltinMessages(), prefs);
    ExpectMissingKeyDefaults(prefs);
}

// Once the key exists, absent values leave members as the Preferences object held them (0 or
// false), not at the no-key defaults. WindowSize is the exception and still gets
// kDefaultWindowSize.
TEST(LoadPreferences, AKeyWithOnlyGraphLeavesTheOtherMembersAsTheyWere) {
    TempHome home;
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kPrefsKey, true));
    store.WriteInteger("Graph", 0x00FF00);
    store.CloseKey();
    Preferences prefs;
    LoadPreferences(store, BuiltinMessages(), prefs);
    EXPECT_EQ(prefs.GraphColor, 0x00FF00);
    EXPECT_EQ(prefs.GridColor, 0);
    EXPECT_FALSE(prefs.AutoComm);
    EXPECT_EQ(prefs.AlarmWidth, 0);
    EXPECT_DOUBLE_EQ(prefs.WindowSize, kDefaultWindowSize);
}

// Text stored where a number or flag is expected gives each member its own fallback: the dotted
// flag and AutoComm come out true, the width comes out 2 and the window size its default. Values
// of the right kind still reach their members, and the debug flag is read from its own Debug key.
TEST(LoadPreferences, UnreadableValuesTakeTheirFallbackAndOtherCaseIsIgnored) {
    TempHome home;
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kPrefsKey, true));
    store.WriteString("Linha Pontilhada", "sim");
    store.WriteString("Largura", "grossa");
    store.WriteString("Window Size", "dez minutos");
    store.WriteInteger("Cor", 0x0000FF);
    store.WriteBool("Scale", true);
    store.WriteString("AutoComm", "x");
    store.CloseKey();
    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Debug", true));
    store.WriteBool("Enabled", true);
    store.CloseKey();
    Preferences prefs;
    LoadPreferences(store, BuiltinMessages(), prefs);
    EXPECT_TRUE(prefs.AlarmDotted);
    EXPECT_EQ(prefs.AlarmWidth, 2);
    EXPECT_DOUBLE_EQ(prefs.WindowSize, kDefaultWindowSize);
    EXPECT_EQ(prefs.AlarmColor, 0x0000FF);
    EXPECT_TRUE(prefs.ScaleAuto);
    EXPECT_TRUE(prefs.AutoComm);
    EXPECT_TRUE(prefs.DebugEnabled);
}

TEST(LoadPreferences, AutomaticCommunicationFollowsTheTranslatedName) {
    TempHome home;
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kPrefsKey, true));
    store.WriteBool("ComunicacaoAuto", false);
    store.WriteFloat("Window Size", 1.0 / 24.0);
    store.CloseKey();
    MessageTable translated = BuiltinMessages();
    // Message 88 holds the name of the automatic communication value, so translating it changes
    // which value LoadPreferences reads.
    translated[88] = "ComunicacaoAuto";
    Preferences prefs;
    LoadPreferences(store, translated, prefs);
    EXPECT_FALSE(prefs.AutoComm);
    EXPECT_DOUBLE_EQ(prefs.WindowSize, 1.0 / 24.0);
    Preferences untranslated;
    LoadPreferences(store, BuiltinMessages(), untranslated);
    EXPECT_FALSE(untranslated.AutoComm);  // no "AutoComm" value: the member stays as it was
}

TEST(WriteDebugFlag, OnlyWhenTheSettingsKeyExists) {
    TempHome home;
    SettingsStore store;
    // With no settings key this call creates nothing. Once the parent key exists, it writes
    // Enabled under Debug.
    WriteDebugFlag(store, BuiltinMessages(), true);
    EXPECT_FALSE(store.KeyExists("\\Software\\Kelvane\\Plotmira\\Settings"));
    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings", true));
    store.CloseKey();
    WriteDebugFlag(store, BuiltinMessages(), true);
    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Debug", false));
    EXPECT_EQ(store.ReadBool("Enabled"), true);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps CRLF line ends and high bytes exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Migration, CopiesTheOlderIniOnceAndBadNumbersTakeTheirDefaults) {
    TempHome home;
    const std::string oldIni = home.path().toStdString() + "/Plotmira.ini";
    WriteFile(oldIni,
              "[Preferencias]\r\nGrafico=255\r\nGrid=65280\r\nEscala=1\r\nAutoComm=0\r\n"
              "[Debug]\r\nEnabled=1\r\n"
              "[Communication]\r\nPort=3\r\nBaud=19200\r\nTimeout=abc\r\nParity=2\r\n"
              "Address1=7\r\nDevice1=w571\r\nLabel1=Forno \xC7\xE3o\r\nLabel64=\xFAltimo\r\n");
    SettingsStore store;
    // After copying, the store is left open at the program key.
    EXPECT_EQ(OpenProgramKeyAndMigrate(store, BuiltinMessages(), oldIni), Migration::Copied);
    EXPECT_EQ(store.CurrentPath(), "\\Software\\Kelvane\\Plotmira");

    Preferences prefs;
    LoadPreferences(store, BuiltinMessages(), prefs);
    EXPECT_EQ(prefs.GraphColor, 255);
    EXPECT_EQ(prefs.GridColor, 65280);
    EXPECT_TRUE(prefs.ScaleAuto);
    EXPECT_FALSE(prefs.AutoComm);
    EXPECT_TRUE(prefs.DebugEnabled);

    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Communication", false));
    EXPECT_EQ(store.ReadInteger("Port"), 3);
    EXPECT_EQ(store.ReadString("Baud"), "19200");
    // Timeout=abc cannot be read as a number, so the migrated value is its default 150; Baud and
    // Address stay as text.
    EXPECT_EQ(store.ReadInteger("Timeout"), 150);
    EXPECT_EQ(store.ReadInteger("Parity"), 2);
    EXPECT_EQ(store.ReadString("Address1"), "7");
    EXPECT_EQ(store.ReadString("Device1"), "w571");
    EXPECT_EQ(store.ReadString("Label1"), "Forno \xC7\xE3o");
    EXPECT_EQ(store.ReadString("Label64"), "\xFAltimo");
    // A label absent from the INI reads as empty.
    EXPECT_EQ(store.ReadString("Label2"), "");
    store.CloseKey();

    // The settings key exists now: a second start copies nothing.
    WriteFile(oldIni, "[Preferencias]\r\nGrafico=1\r\n");
    // The existing settings key decides, not the INI contents: the changed Grafico value is
    // ignored.
    EXPECT_EQ(OpenProgramKeyAndMigrate(store, BuiltinMessages(), oldIni), Migration::None);
}

TEST(Migration, NothingWithoutTheOlderFile) {
    TempHome home;
    SettingsStore store;
    EXPECT_EQ(OpenProgramKeyAndMigrate(store, BuiltinMessages(), home.path().toStdString() + "/Plotmira.ini"),
              Migration::None);
    // Only the program key is created; the absent Settings key leaves migration possible on a
    // later start.
    EXPECT_TRUE(store.KeyExists("\\Software\\Kelvane\\Plotmira"));
    EXPECT_FALSE(store.KeyExists("\\Software\\Kelvane\\Plotmira\\Settings"));
}

// A settings file, or folder, that cannot be written: every writer says so, and what was stored
// before stays.
TEST(SettingsNotSaved, EveryWriterReportsIt) {
    TempHome home;
    const QString folder = home.configDir() + "/Kelvane";
    const QString file = folder + "/Plotmira.conf";
    SettingsStore store;
    Preferences prefs;
    prefs.AlarmWidth = 2;
    ASSERT_TRUE(SavePreferences(store, BuiltinMessages(), prefs));
    ASSERT_TRUE(WriteDebugFlag(store, BuiltinMessages(), false));
    prefs.AlarmWidth = 5;
    // The file and its folder are locked in turn; either lock alone must make every writer return
    // false.
    for (const QString& locked : {file, folder}) {
        SCOPED_TRACE(locked.toStdString());
        WriteProtect lock(locked);
        ASSERT_FALSE(lock.Writable());
        EXPECT_FALSE(SavePreferences(store, BuiltinMessages(), prefs));
        EXPECT_FALSE(WriteDebugFlag(store, BuiltinMessages(), true));
        // Reading back shows the values saved before the lock (width 2, debug off) survived the
        // failed writes.
        Preferences stored;
        LoadPreferences(store, BuiltinMessages(), stored);
        EXPECT_EQ(stored.AlarmWidth, 2);
        EXPECT_FALSE(stored.DebugEnabled);
    }

    // The older settings file copied into a folder that cannot be written.
    ASSERT_TRUE(store.DeleteKey("\\Software\\Kelvane\\Plotmira"));
    const std::string oldIni = home.path().toStdString() + "/Plotmira.ini";
    WriteFile(oldIni, "[Preferencias]\r\nGrafico=255\r\n");
    WriteProtect lock(folder);
    EXPECT_EQ(OpenProgramKeyAndMigrate(store, BuiltinMessages(), oldIni), Migration::NotSaved);
}

TEST(StartIni, ReadsOnlyValuesThatExist) {
    TempHome home;
    const std::string path = home.path().toStdString() + "/Preferencias.ini";
    // With no file yet, the reader gives its defaults.
    EXPECT_FALSE(ReadStartIniPreferences(path).mainMaximized);
    WriteFile(path, "[Tela]\r\nMaximized=0\r\n[Tabela]\r\nMostraAlarmes=talvez\r\n");
    const StartIniPreferences ini = ReadStartIniPreferences(path);
    EXPECT_EQ(ini.mainMaximized, false);
    EXPECT_EQ(ini.mostraAlarmes, true);  // not a number: the default of the read
    EXPECT_FALSE(ReadChartMaximized(path));
}

}  // namespace
