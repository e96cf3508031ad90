#pragma once

#include <array>
#include <string>

// The main window's table of message texts. Several entries double as registry and INI names, so
// callers always read them from the table (the translation replaces some of them).
inline constexpr int kMessageCount = 92;
using MessageTable = std::array<std::string, kMessageCount>;

// Indexes that other modules use by name.
namespace Msg {
inline constexpr int FileMissing = 1;
inline constexpr int FilePrefix = 28;
inline constexpr int FileMissingSuffix = 29;
inline constexpr int CommError = 30;
inline constexpr int ProgramKey = 51;
inline constexpr int Settings = 52;
inline constexpr int IniPreferencias = 53;
inline constexpr int IniGrafico = 54;
inline constexpr int Grid = 55;
inline constexpr int IniEscala = 56;
inline constexpr int Debug = 57;
inline constexpr int Enabled = 58;
inline constexpr int SettingsKey = 59;
inline constexpr int Communication = 60;
inline constexpr int Port = 61;
inline constexpr int Baud = 62;
inline constexpr int Timeout = 63;
inline constexpr int Address = 64;
inline constexpr int Device = 65;
inline constexpr int Label = 66;
inline constexpr int Preferences = 67;
inline constexpr int Graph = 68;
inline constexpr int Scale = 69;
inline constexpr int Attention = 70;
inline constexpr int SettingsNotSaved = 71;
inline constexpr int ConfiguratorKey = 73;
inline constexpr int WindowSize = 74;
inline constexpr int AlarmColor = 84;
inline constexpr int AlarmDotted = 85;
inline constexpr int AlarmWidth = 86;
inline constexpr int AutoComm = 88;
inline constexpr int Parity = 89;
}  // namespace Msg

// The built-in texts (cp1252 bytes); slots without a text are empty.
const MessageTable& BuiltinMessages();
