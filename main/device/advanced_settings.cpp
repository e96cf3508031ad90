/*
 * Reads and writes the ModbusTCP section of Preferencias.ini through IniFile, and checks the
 * time-out and interval fields of the advanced dialog, throwing FieldConversionError with the text
 * to show when a field fails.
 */
#include "main/device/advanced_settings.h"

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "platform/quoted_text.h"
#include "platform/regular_file.h"

#include <filesystem>
#include <limits>

namespace {

constexpr const char* Section = "ModbusTCP";

// The error_code overload reports a missing or unreachable path as false instead of throwing.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

int ParseWhole(const std::string& text)
{
    // Parsing is left to ParseDelphiInteger; no value means the text is not a whole number, and
    // the message then comes from QuotedText::NotInteger.
    const auto value = NumberText::ParseDelphiInteger(text);
    if (!value)
        throw FieldConversionError(QuotedText::NotInteger(text));
    return *value;
}

}  // namespace

std::string PreferencesIniPath() { return AppPaths::WritableFile(AppProgram::Plotmira, "Preferencias.ini"); }

std::optional<ModbusTcpPreferences> ReadModbusTcpPreferences(const std::string& iniPath)
{
    if (!FileExists(iniPath))
        return std::nullopt;
    const IniFile ini(iniPath);
    if (!ini.SectionExists(Section))
        return std::nullopt;
    ModbusTcpPreferences prefs;
    // Each key is set only when present, so a section without TimeOut yields an empty optional
    // rather than an empty string.
    if (ini.ValueExists(Section, "Porta"))
        prefs.Porta = ini.ReadString(Section, "Porta", "");
    if (ini.ValueExists(Section, "TimeOut"))
        prefs.TimeOut = ini.ReadString(Section, "TimeOut", "");
    return prefs;
}

bool WriteModbusTcpPreferences(const std::string& iniPath, const std::string& porta,
                               const std::optional<std::string>& timeOut)
{
    // The file keeps other sections: one that is there but cannot be read is left alone rather
    // than replaced by this section alone.
    if (FileExists(iniPath) && !OpensForReading(iniPath))
        return false;
    IniFile ini(iniPath, IniFile::Mode::Buffered);
    ini.WriteString(Section, "Porta", porta);
    if (timeOut)
        ini.WriteString(Section, "TimeOut", *timeOut);
    return ini.UpdateFile();
}

int ParseTimeoutField(const std::string& text)
{
    const int value = ParseWhole(text);
    // The bound is int16_t's maximum, 32767: "32767" passes, while "32768" and "-1" throw.
    if (value < 0 || value > std::numeric_limits<int16_t>::max())
        throw FieldConversionError("'" + QuotedText::InMessage(text) + "' não é um timeout válido: use de 0 a 32767 ms");
    return value;
}

int ParseIntervalField(const std::string& text)
{
    const int value = ParseWhole(text);
    // Only a lower bound: "0" throws, while any value ParseWhole accepts from 1 up passes.
    if (value < 1)
        throw FieldConversionError("'" + QuotedText::InMessage(text) + "' não é um intervalo de aquisições válido: use 1 ms ou mais");
    return value;
}
