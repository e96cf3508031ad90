#pragma once

#include "platform/delphi_time.h"

#include <cstdint>

// Windows colour value 0x00BBGGRR (255 is red).
using TColor = std::int32_t;

// The preference values of the registry (key "Preferences" below the settings key) and the debug
// flag (key "Debug"), as the main window holds them.
struct Preferences {
    TColor GraphColor = 0;
    TColor GridColor = 0;
    bool ScaleAuto = false;
    TDateTime WindowSize = 0;
    bool AutoComm = false;
    TColor AlarmColor = 0;
    int AlarmWidth = 0;
    bool AlarmDotted = false;
    bool DebugEnabled = false;
};

// Ten minutes as a fraction of a day: the chart time span unless one is stored.
inline constexpr TDateTime kDefaultWindowSize = 10.0 / (24.0 * 60.0);

#include "main/frame/messages.h"

#include <QString>

#include <optional>
#include <string>

class SettingsStore;

// Reads the values of "Preferences" and "Debug" below the settings key into `prefs`. A key that
// exists but lacks a value leaves that member as it was (the span is always set to ten minutes
// first); a value that cannot be read as its type takes its fallback. Value names are matched
// exactly, in the order the store lists them.
void LoadPreferences(SettingsStore& store, const MessageTable& messages, Preferences& prefs);

// The box of settings that were not saved: "Erro ao salvar configurações !", titled "Atenção", with
// `detail` (the file that was not written) on a line of its own below when there is one.
void ShowSettingsNotSaved(const MessageTable& messages, const QString& detail = {});

// Writes the debug flag when the settings key exists (shutdown). False when it was not saved.
bool WriteDebugFlag(SettingsStore& store, const MessageTable& messages, bool debugEnabled);

// The older settings file copied into the store once, when the program key has no "Settings".
std::string OldSettingsIniPath();

// Opens the program key (creating it) and, when it has no "Settings" subkey and the older settings
// file exists at `oldIniPath`, copies that file's settings into the store. Leaves the program key
// open. Tells whether it copied, and whether the copy was saved.
enum class Migration { None, Copied, NotSaved };
Migration OpenProgramKeyAndMigrate(SettingsStore& store, const MessageTable& messages, const std::string& oldIniPath);

// The values of "Preferencias.ini" the main window reads at start; each only when its section and
// value exist.
struct StartIniPreferences {
    std::optional<bool> mainMaximized;  // [Tela] Maximized
    std::optional<bool> mostraAlarmes;  // [Tabela] MostraAlarmes
};
StartIniPreferences ReadStartIniPreferences(const std::string& prefsIniPath);

// [Grafico] Maximized: chart windows open maximized (read by the windows that open charts).
std::optional<bool> ReadChartMaximized(const std::string& prefsIniPath);

// The path of "Preferencias.ini" (in the program's per-user folder).
std::string PrefsIniPath();

// Writes the preference values (not the debug flag) below the settings key, creating the key when
// missing. The span is kept in the store's text form, as LoadPreferences reads it. False when the
// key cannot be opened or created, or the values cannot be written.
bool SavePreferences(SettingsStore& store, const MessageTable& messages, const Preferences& prefs);

// The chart span of hours, minutes and seconds, and back (rounded to the millisecond, so a span
// read back shows the seconds it was made of).
TDateTime SpanOf(int hours, int minutes, int seconds);
struct SpanParts {
    int hours = 0, minutes = 0, seconds = 0;
};
SpanParts PartsOfSpan(TDateTime span);

// The three check boxes of "Preferencias.ini" the preferences dialog edits.
struct IniDisplayOptions {
    std::optional<bool> mainMaximized;   // [Tela] Maximized
    std::optional<bool> chartMaximized;  // [Grafico] Maximized
    std::optional<bool> mostraAlarmes;   // [Tabela] MostraAlarmes
};
// Each only when its section and value exist; a missing file gives none.
IniDisplayOptions ReadIniDisplayOptions(const std::string& prefsIniPath);
// Writes all three as "1" or "0", keeping the file's other values; false when the file cannot be
// written, or is there but cannot be read (it is then left as it was).
bool WriteIniDisplayOptions(const std::string& prefsIniPath, bool mainMaximized, bool chartMaximized, bool mostraAlarmes);
