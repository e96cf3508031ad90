#pragma once

#include <optional>
#include <stdexcept>
#include <string>

// The advanced communication settings kept outside the settings store: the section ModbusTCP of
// the preferences file Preferencias.ini ("Porta": the Modbus TCP port; "TimeOut": the time-out used
// while Modbus TCP is the connection), and the checks of the numeric fields of the advanced dialog.

inline constexpr const char* DefaultTcpPortText = "502";
inline constexpr const char* DefaultIntervalText = "1000";

// The path of Preferencias.ini in the program's per-user folder.
std::string PreferencesIniPath();

// The ModbusTCP section as stored; nothing when the file or the section is missing.
struct ModbusTcpPreferences {
    std::optional<std::string> Porta;
    std::optional<std::string> TimeOut;
};
std::optional<ModbusTcpPreferences> ReadModbusTcpPreferences(const std::string& iniPath);

// Writes "Porta" and, when given, "TimeOut", making the section, and the file, when missing: a new
// profile keeps its port over a restart. False when the file could not be saved (it then stays as
// it was).
bool WriteModbusTcpPreferences(const std::string& iniPath, const std::string& porta,
                               const std::optional<std::string>& timeOut);

// A field text that is no acceptable number; what() is the message shown to the user (UTF-8).
class FieldConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The link's time-out: a whole number of milliseconds that fits its 16-bit field (0..32767).
int ParseTimeoutField(const std::string& text);
// The acquisition interval: a whole number of milliseconds, at least 1.
int ParseIntervalField(const std::string& text);
