/*
 * Loads and saves the link settings and the password switch in a settings store under
 * ConfiguratorSettings::Key, with Communication and Security subkeys. LoadSettings migrates the
 * older INI file when no Communication subkey exists yet, then mends the stored password. It shows
 * one warning for any failed save and reads the values into the LinkSettings and flag it was built
 * with. SaveSettings writes both subkeys and warns when either fails.
 */
#include "configurator/settings.h"

#include "configurator/login.h"
#include "configurator/password_form.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/ini_file.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

#include <filesystem>
#include <functional>
#include <system_error>

namespace vironde {

namespace {

// Names of the settings (never translated).
const char Communication[] = "Communication";
const char Security[] = "Security";
const char Port[] = "Port";
const char Baud[] = "Baud";
const char Address[] = "Address";
const char Parity[] = "Parity";
const char StopBit[] = "StopBit";
const char Enable[] = "Enable";
const char Password[] = "Password";

constexpr int DefaultPort = 1;
constexpr int DefaultBaud = 9600;
constexpr int DefaultAddress = 1;
constexpr int DefaultParity = 0;
constexpr int DefaultStopBits = 2;

// The settings key, a backslash and the subkey name.
std::string SubKey(const char* name) { return std::string(ConfiguratorSettings::Key) + "\\" + name; }

// Opens a subkey of the settings key, creating it, lets `write` store its values there and closes
// it again: whether it opened and everything written reached the file.
bool WriteSubKey(SettingsStore& store, const char* name, const std::function<void(SettingsStore&)>& write)
{
    // Opening with create set makes a missing subkey; a failed open skips the writes and reports
    // false.
    if (!store.OpenKey(SubKey(name), true))
        return false;
    write(store);
    return store.CloseKey();
}

void ShowSaveError()
{
    Ui::Get().Warning(QStringLiteral("Atenção"), QStringLiteral("Erro ao salvar configurações !"));
}

}  // namespace

ConfiguratorSettings::ConfiguratorSettings(LinkSettings& link, bool& passwordFlag)
    : link_(link), passwordFlag_(passwordFlag)
{
}

ConfiguratorSettings::~ConfiguratorSettings() = default;

std::optional<std::string> ConfiguratorSettings::LegacyIniFolder()
{
    return AppPaths::UserFolder(AppProgram::Vironde);
}

void ConfiguratorSettings::LoadSettings()
{
    registry_ = std::make_unique<SettingsStore>();
    registry_->OpenKey(Key, true);
    bool saved = true;
    // Migration runs only while the Communication subkey is missing, so once that subkey is
    // written the INI file is not read again.
    if (!registry_->KeyExists(SubKey(Communication))) {
        if (const auto folder = LegacyIniFolder()) {
            const std::string path = *folder + LegacyIniName;
            std::error_code unreadable;  // a file that cannot be looked at is none to migrate
            if (std::filesystem::exists(path, unreadable))
                saved = MigrateLegacyIni(IniFile(path));
        }
    }
    // MendStoredPassword is called first, so it runs even after a failed migration; one warning
    // covers both.
    saved = MendStoredPassword() && saved;
    if (!saved)
        ShowSaveError();
    // Reading comes after any migration, so migrated values are the ones loaded.
    ReadSettings();
}

bool ConfiguratorSettings::MigrateLegacyIni(const IniFile& ini)
{
    const bool communication = WriteSubKey(*registry_, Communication, [&ini](SettingsStore& key) {
        // Parity and stop bits are not migrated; with the subkey present, ReadSettings leaves
        // those link fields as they were.
        key.WriteInteger(Port, ini.ReadInteger(Communication, Port, DefaultPort));
        key.WriteInteger(Baud, ini.ReadInteger(Communication, Baud, DefaultBaud));
        key.WriteInteger(Address, ini.ReadInteger(Communication, Address, DefaultAddress));
    });
    const bool security = WriteSubKey(*registry_, Security, [&ini](SettingsStore& key) {
        key.WriteBool(Enable, ini.ReadBool(Security, Enable, false));
        // No password of our own: one is stored only when the old file holds one.
        if (ini.ValueExists(Security, Password))
            key.WriteString(Password, StorePasswordForm(LegacyPasswordText(ini.ReadString(Security, Password, ""))));
    });
    return communication && security;
}

void ConfiguratorSettings::ReadSettings()
{
    if (!registry_)
        registry_ = std::make_unique<SettingsStore>();
    // Defaults are set only when the subkey cannot be opened. An opened subkey changes just the
    // fields whose names it holds, and the others keep their values.
    if (!registry_->OpenKey(SubKey(Communication), false)) {
        link_.CommPort = DefaultPort;
        link_.CommBaud = DefaultBaud;
        link_.CommAddress = DefaultAddress;
        link_.CommParity = DefaultParity;
        link_.CommStopBits = DefaultStopBits;
    } else {
        for (const std::string& name : registry_->GetValueNames()) {
            // A value that does not read as an integer falls back to its default.
            const auto read = [&](int fallback) { return registry_->ReadInteger(name).value_or(fallback); };
            // Names match without regard to case, so "port" sets CommPort too.
            if (Cp1252::EqualsIgnoreCase(name, Port))
                link_.CommPort = static_cast<int16_t>(read(DefaultPort));
            else if (Cp1252::EqualsIgnoreCase(name, Baud))
                link_.CommBaud = read(DefaultBaud);
            else if (Cp1252::EqualsIgnoreCase(name, Address))
                link_.CommAddress = static_cast<int16_t>(read(DefaultAddress));
            else if (Cp1252::EqualsIgnoreCase(name, Parity))
                link_.CommParity = static_cast<uint16_t>(read(DefaultParity));
            else if (Cp1252::EqualsIgnoreCase(name, StopBit))
                link_.CommStopBits = static_cast<uint16_t>(read(DefaultStopBits));
        }
        registry_->CloseKey();
    }
    // The flag is cleared first, so a missing Security subkey or Enable value reads as off.
    passwordFlag_ = false;
    if (registry_->OpenKey(SubKey(Security), false)) {
        for (const std::string& name : registry_->GetValueNames())
            if (Cp1252::EqualsIgnoreCase(name, Enable))
                passwordFlag_ = registry_->ReadBool(name).value_or(false);
        registry_->CloseKey();
    }
}

bool ConfiguratorSettings::SaveSettings()
{
    // Saving works even before LoadSettings has created the store.
    if (!registry_)
        registry_ = std::make_unique<SettingsStore>();
    // A subkey that cannot be opened or saved does not keep the other from being saved.
    const bool communication = WriteSubKey(*registry_, Communication, [this](SettingsStore& key) {
        key.WriteInteger(Port, link_.CommPort);
        key.WriteInteger(Baud, link_.CommBaud);
        key.WriteInteger(Address, link_.CommAddress);
        key.WriteInteger(Parity, link_.CommParity);
        key.WriteInteger(StopBit, link_.CommStopBits);
    });
    const bool security =
        WriteSubKey(*registry_, Security, [this](SettingsStore& key) { key.WriteBool(Enable, passwordFlag_); });
    const bool saved = communication && security;
    if (!saved)
        ShowSaveError();
    return saved;
}

}  // namespace vironde
