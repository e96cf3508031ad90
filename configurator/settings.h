#pragma once

#include "configurator/rtu_master.h"

#include <memory>
#include <optional>
#include <string>

class IniFile;
class SettingsStore;

namespace vironde {

// The configurator's settings between runs: the link settings and whether the login is asked for,
// in the settings key "\Software\Kelvane\Configurador Vireon\Settings" (subkeys Communication and
// Security). An older configurator kept them in Vironde.ini; the first start that finds no
// Communication subkey copies that file's values, once.
class ConfiguratorSettings {
public:
    ConfiguratorSettings(LinkSettings& link, bool& passwordFlag);
    ~ConfiguratorSettings();

    // Opens the settings key (created when missing), migrates the legacy file when due, reads. A
    // migration or a password mend that does not reach the file shows "Erro ao salvar configurações !".
    void LoadSettings();
    // Reads the link settings and the password flag from the key.
    void ReadSettings();
    // Copies the legacy file's values into the key; false when they did not all reach the file.
    bool MigrateLegacyIni(const IniFile& ini);
    // The folder the legacy file is looked for in; nothing when there is none.
    static std::optional<std::string> LegacyIniFolder();
    // Writes the link settings and the password flag; a box "Erro ao salvar configurações !" when a
    // subkey cannot be opened or a value does not reach the file. False then.
    bool SaveSettings();

    static constexpr const char* Key = "\\Software\\Kelvane\\Configurador Vireon\\Settings";
    static constexpr const char* LegacyIniName = "Vironde.ini";

private:
    LinkSettings& link_;
    bool& passwordFlag_;
    std::unique_ptr<SettingsStore> registry_;
};

}  // namespace vironde
