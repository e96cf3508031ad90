/*
 * Loads and saves the main window's preferences in a key-value settings store, copies an older INI
 * settings file into that store once, and reads and writes the display options kept in
 * Preferencias.ini. Every store key path and value name is a message-table entry, so loading
 * matches each name the store lists against those entries. The store works on one open key at a
 * time: each routine opens a subkey, reads or writes, and closes it. OpenProgramKeyAndMigrate
 * reopens the program key at its end. The span helpers convert between a day fraction and hours,
 * minutes and seconds.
 */
#include "main/frame/preferences.h"

#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "platform/regular_file.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

#include <QDir>

#include <filesystem>

namespace {

// std::array's operator[] does no bounds check, so the index must be a valid slot.
const std::string& M(const MessageTable& messages, int index) { return messages[static_cast<std::size_t>(index)]; }

std::string SettingsSubKey(const MessageTable& messages, int subKey) {
    // With the built-in texts, Msg::Debug gives the settings key text followed by a backslash and
    // "Debug".
    return M(messages, Msg::SettingsKey) + "\\" + M(messages, subKey);
}

// Used only when the Preferences key cannot be opened. DebugEnabled is set separately by
// LoadPreferences.
void SetMissingKeyDefaults(Preferences& prefs) {
    prefs.GraphColor = 16777215;
    prefs.ScaleAuto = false;
    prefs.AutoComm = true;
    prefs.AlarmDotted = false;
    prefs.GridColor = 8421504;
    prefs.AlarmColor = 255;
    prefs.AlarmWidth = 2;
    prefs.WindowSize = kDefaultWindowSize;
}

// Reads the value `name` into the member its name stands for; false when the name is none of them.
bool ReadPreference(const SettingsStore& store, const MessageTable& messages, const std::string& name,
                    Preferences& prefs) {
    // The names come from the table, and entry 88 (AutoComm) is among the entries
    // TranslateMessages replaces, so that value name follows the loaded language.
    if (name == M(messages, Msg::Graph))
        prefs.GraphColor = store.ReadInteger(name).value_or(16777215);
    else if (name == M(messages, Msg::Scale))
        prefs.ScaleAuto = store.ReadBool(name).value_or(false);
    else if (name == M(messages, Msg::AutoComm))
        prefs.AutoComm = store.ReadBool(name).value_or(true);
    else if (name == M(messages, Msg::AlarmDotted))
        prefs.AlarmDotted = store.ReadBool(name).value_or(true);
    else if (name == M(messages, Msg::Grid))
        prefs.GridColor = store.ReadInteger(name).value_or(8421504);
    else if (name == M(messages, Msg::AlarmColor))
        prefs.AlarmColor = store.ReadInteger(name).value_or(255);
    else if (name == M(messages, Msg::AlarmWidth))
        prefs.AlarmWidth = store.ReadInteger(name).value_or(2);
    else if (name == M(messages, Msg::WindowSize))
        prefs.WindowSize = store.ReadFloat(name).value_or(kDefaultWindowSize);
    else
        return false;
    return true;
}

}  // namespace

void LoadPreferences(SettingsStore& store, const MessageTable& messages, Preferences& prefs) {
    // Set before the key is opened, so the span keeps its default when the key exists but holds no
    // span value.
    prefs.WindowSize = kDefaultWindowSize;
    // Passing false only opens the key; loading never creates it. Names that match no member are
    // ignored.
    if (store.OpenKey(SettingsSubKey(messages, Msg::Preferences), false)) {
        for (const std::string& name : store.GetValueNames())
            ReadPreference(store, messages, name, prefs);
        store.CloseKey();
    } else {
        SetMissingKeyDefaults(prefs);
    }
    // Cleared first, so a missing Debug key or Enabled value leaves debugging off.
    prefs.DebugEnabled = false;
    if (store.OpenKey(SettingsSubKey(messages, Msg::Debug), false)) {
        for (const std::string& name : store.GetValueNames())
            if (name == M(messages, Msg::Enabled))
                prefs.DebugEnabled = store.ReadBool(name).value_or(false);
        store.CloseKey();
    }
}

void ShowSettingsNotSaved(const MessageTable& messages, const QString& detail) {
    const QString text = Cp1252::ToQString(M(messages, Msg::SettingsNotSaved));
    Ui::Get().Warning(Cp1252::ToQString(M(messages, Msg::Attention)), detail.isEmpty() ? text : text + '\n' + detail);
}

bool WriteDebugFlag(SettingsStore& store, const MessageTable& messages, bool debugEnabled) {
    // With no settings key, nothing is written and none is created, and this counts as success.
    if (!store.KeyExists(M(messages, Msg::SettingsKey)))
        return true;
    if (!store.OpenKey(SettingsSubKey(messages, Msg::Debug), true))
        return false;
    store.WriteBool(M(messages, Msg::Enabled), debugEnabled);
    return store.CloseKey();
}

std::string OldSettingsIniPath() {
    // The older program kept its settings file in the folder above the users' own folders; here
    // that is the user's home folder.
    return QDir::homePath().toStdString() + "/Plotmira.ini";
}

namespace {

// The whole number of an INI text; a text that is none gives the default.
int WholeNumberOr(const IniFile& ini, const std::string& section, const std::string& key, const std::string& def) {
    const std::string text = ini.ReadString(section, key, def);
    // ReadString gives def when the key is missing. For example, a Timeout text of "abc" parses to
    // nothing and falls back to def "150", giving 150; a def that is no number gives 0.
    return NumberText::ParseDelphiInteger(text).value_or(NumberText::ParseDelphiInteger(def).value_or(0));
}

// False when some of the settings were not saved.
bool MigrateIniSettings(const IniFile& ini, SettingsStore& store, const MessageTable& messages) {
    bool saved = true;
    // CloseKey is called before saved is tested, so every opened key is closed even after an
    // earlier failure. saved only ever changes from true to false.
    const auto close = [&] { saved = store.CloseKey() && saved; };
    const auto open = [&](int subKey) {
        // Passing true creates the subkey. A failed open marks the copy not saved, and its section
        // is skipped.
        const bool opened = store.OpenKey(SettingsSubKey(messages, subKey), true);
        saved = opened && saved;
        return opened;
    };
    const std::string& prefsSection = M(messages, Msg::IniPreferencias);
    if (open(Msg::Preferences)) {
        // The INI names Graph and Scale by the IniGrafico and IniEscala entries, which are written
        // under the store's Graph and Scale names. Grid and AutoComm use one name in both places.
        store.WriteInteger(M(messages, Msg::Graph), ini.ReadInteger(prefsSection, M(messages, Msg::IniGrafico), 16777215));
        store.WriteInteger(M(messages, Msg::Grid), ini.ReadInteger(prefsSection, M(messages, Msg::Grid), 8421504));
        store.WriteBool(M(messages, Msg::Scale), ini.ReadBool(prefsSection, M(messages, Msg::IniEscala), false));
        store.WriteBool(M(messages, Msg::AutoComm), ini.ReadBool(prefsSection, M(messages, Msg::AutoComm), true));
        close();
    }
    if (open(Msg::Debug)) {
        store.WriteBool(M(messages, Msg::Enabled), ini.ReadBool(M(messages, Msg::Debug), M(messages, Msg::Enabled), false));
        close();
    }
    const std::string& comm = M(messages, Msg::Communication);
    if (open(Msg::Communication)) {
        store.WriteInteger(M(messages, Msg::Port), ini.ReadInteger(comm, M(messages, Msg::Port), 0));
        store.WriteString(M(messages, Msg::Baud), ini.ReadString(comm, M(messages, Msg::Baud), "9600"));
        store.WriteInteger(M(messages, Msg::Timeout), WholeNumberOr(ini, comm, M(messages, Msg::Timeout), "150"));
        store.WriteInteger(M(messages, Msg::Parity), WholeNumberOr(ini, comm, M(messages, Msg::Parity), "0"));
        // Copies Address, Device and Label 1..64, for example Address1..Address64 with the
        // built-in texts, 192 values in all. A missing value is written as an empty string.
        for (int n = 1; n <= 64; ++n)
            for (int name : {Msg::Address, Msg::Device, Msg::Label}) {
                const std::string key = M(messages, name) + std::to_string(n);
                store.WriteString(key, ini.ReadString(comm, key, ""));
            }
        close();
    }
    return saved;
}

}  // namespace

Migration OpenProgramKeyAndMigrate(SettingsStore& store, const MessageTable& messages, const std::string& oldIniPath) {
    const std::string& programKey = M(messages, Msg::ProgramKey);
    store.OpenKey(programKey, true);
    // A Settings subkey that already exists under the program key means nothing is copied.
    if (store.KeyExists(M(messages, Msg::Settings)))
        return Migration::None;
    std::error_code error;
    // The error_code overload reports failure instead of throwing. A missing path, a directory or
    // an error all give None.
    if (!std::filesystem::is_regular_file(oldIniPath, error))
        return Migration::None;
    const IniFile ini(oldIniPath, IniFile::Mode::Buffered);
    const bool saved = MigrateIniSettings(ini, store, messages);
    // Reopens the program key, so the caller finds it current whatever key the migration's opens
    // and closes left current.
    store.OpenKey(programKey, true);
    return saved ? Migration::Copied : Migration::NotSaved;
}

StartIniPreferences ReadStartIniPreferences(const std::string& prefsIniPath) {
    StartIniPreferences result;
    std::error_code error;
    if (!std::filesystem::exists(prefsIniPath, error))
        return result;
    const IniFile ini(prefsIniPath, IniFile::Mode::Buffered);
    // Each value is read only after ValueExists, so an absent one stays nullopt instead of taking
    // ReadBool's default.
    if (ini.ValueExists("Tela", "Maximized"))
        result.mainMaximized = ini.ReadBool("Tela", "Maximized", true);
    if (ini.ValueExists("Tabela", "MostraAlarmes"))
        result.mostraAlarmes = ini.ReadBool("Tabela", "MostraAlarmes", true);
    return result;
}

std::optional<bool> ReadChartMaximized(const std::string& prefsIniPath) {
    const IniFile ini(prefsIniPath, IniFile::Mode::Buffered);
    if (!ini.ValueExists("Grafico", "Maximized"))
        return std::nullopt;
    return ini.ReadBool("Grafico", "Maximized", true);
}

std::string PrefsIniPath() { return AppPaths::WritableFile(AppProgram::Plotmira, "Preferencias.ini"); }

bool SavePreferences(SettingsStore& store, const MessageTable& messages, const Preferences& prefs) {
    if (!store.OpenKey(SettingsSubKey(messages, Msg::Preferences), true))
        return false;
    bool written = store.WriteInteger(M(messages, Msg::Graph), prefs.GraphColor);
    // Each write is evaluated before written is tested, so every value is still attempted after
    // one fails.
    written = store.WriteInteger(M(messages, Msg::Grid), prefs.GridColor) && written;
    written = store.WriteInteger(M(messages, Msg::AlarmColor), prefs.AlarmColor) && written;
    written = store.WriteInteger(M(messages, Msg::AlarmWidth), prefs.AlarmWidth) && written;
    written = store.WriteBool(M(messages, Msg::AlarmDotted), prefs.AlarmDotted) && written;
    written = store.WriteBool(M(messages, Msg::Scale), prefs.ScaleAuto) && written;
    written = store.WriteBool(M(messages, Msg::AutoComm), prefs.AutoComm) && written;
    written = store.WriteFloat(M(messages, Msg::WindowSize), prefs.WindowSize) && written;
    // CloseKey runs before written is tested, so the key is closed even when a write failed.
    return store.CloseKey() && written;
}

TDateTime SpanOf(int hours, int minutes, int seconds) {
    // 0 h 10 min 0 s gives 10/1440 of a day, the same value as kDefaultWindowSize. When EncodeTime
    // gives no value, the span is 0.0.
    return DelphiTime::EncodeTime(hours, minutes, seconds, 0).value_or(0.0);
}

SpanParts PartsOfSpan(TDateTime span) {
    const std::optional<DelphiTime::DateTimeParts> parts = DelphiTime::Decode(span);
    // A span that Decode cannot split gives 0, 0, 0. Only the hour, minute and second of the
    // decoded parts are kept.
    if (!parts)
        return {};
    return {parts->Hour, parts->Minute, parts->Second};
}

IniDisplayOptions ReadIniDisplayOptions(const std::string& prefsIniPath) {
    IniDisplayOptions result;
    std::error_code error;
    if (!std::filesystem::exists(prefsIniPath, error))
        return result;
    // Reuses the start reader for two values and ReadChartMaximized for the third, so after the
    // exists check the file is loaded twice.
    const StartIniPreferences start = ReadStartIniPreferences(prefsIniPath);
    result.mainMaximized = start.mainMaximized;
    result.mostraAlarmes = start.mostraAlarmes;
    result.chartMaximized = ReadChartMaximized(prefsIniPath);
    return result;
}

bool WriteIniDisplayOptions(const std::string& prefsIniPath, bool mainMaximized, bool chartMaximized, bool mostraAlarmes) {
    // The file keeps other sections ([ModbusTCP]): one that is there but cannot be read is left
    // alone rather than replaced by the three values alone.
    std::error_code error;
    // A file that does not exist passes this check; only a file that exists but cannot be read
    // stops the write.
    if (std::filesystem::exists(prefsIniPath, error) && !OpensForReading(prefsIniPath))
        return false;
    // In buffered mode the three writes change the loaded contents, and the file is written only
    // by UpdateFile, which also keeps its other sections.
    IniFile ini(prefsIniPath, IniFile::Mode::Buffered);
    ini.WriteBool("Tela", "Maximized", mainMaximized);
    ini.WriteBool("Grafico", "Maximized", chartMaximized);
    ini.WriteBool("Tabela", "MostraAlarmes", mostraAlarmes);
    return ini.UpdateFile();
}
