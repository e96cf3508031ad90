#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

// The programs' registry keys below HKEY_CURRENT_USER, kept in INI-format files of the per-user
// config folder (XDG_CONFIG_HOME, ~/.config by default): one file per program key,
//   \Software\Kelvane\Plotmira               -> <config>/Kelvane/Plotmira.conf
//   \Software\Kelvane\Configurador Vireon    -> <config>/Kelvane/Configurador Vireon.conf
// and every subkey below a program key a group of its file ("Settings\Preferences" -> group
// "Settings/Preferences"). Keys shorter than a program key ("\Software\Kelvane") are folders: they
// exist, open and list their subkeys, but hold no values.
//
// Works like TRegistry on the current user's root:
//   - OpenKey(path, canCreate): a path beginning with '\' is absolute, any other is relative to the
//     open key; the opened key becomes the current key. Reads and writes name values of the current
//     key; CloseKey saves and leaves no key open.
//   - The values written reach the file when the key is closed (or another one opened), in one
//     write of the file: CloseKey tells whether they did. A settings file or folder that cannot be
//     written, or a full disk, makes it false; the file then keeps what it held.
//   - Key and value names match without regard to case, as in the registry; a value written under a
//     name that exists in another case replaces that value.
//   - Typed reads return nothing when the value is missing or its text does not parse as the type
//     asked, as the registry's typed read fails on a value of another type.
//   - Texts are cp1252 bytes.
// Values are stored as text: integers in decimal, booleans as the integers 1 and 0, floats with all
// their digits (C locale), strings as they are. A created key is marked so that it exists even while
// it holds no value.
//
// One object per thread; several objects may use the same file.
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opening a key closes the one open; close it first to learn whether its writes were saved.
    bool OpenKey(const std::string& key, bool canCreate);
    // False when values written or deleted since the key was opened did not reach the file.
    bool CloseKey();
    // The path of the open key, "\Software\Kelvane\Plotmira\Settings"; empty when none is open.
    std::string CurrentPath() const;

    // key: absolute, or relative to the open key.
    bool KeyExists(const std::string& key) const;
    // Deletes the key with its values and subkeys.
    bool DeleteKey(const std::string& key);

    bool ValueExists(const std::string& name) const;
    std::vector<std::string> GetValueNames() const;
    std::vector<std::string> GetKeyNames() const;
    bool HasSubKeys() const { return !GetKeyNames().empty(); }

    std::optional<std::string> ReadString(const std::string& name) const;
    // The text as the file holds it, also where cp1252 cannot hold it (a file edited by hand), which
    // ReadString gives with '?' in those places.
    std::optional<QString> ReadWholeString(const std::string& name) const;
    std::optional<int> ReadInteger(const std::string& name) const;
    std::optional<bool> ReadBool(const std::string& name) const;    // an integer, nonzero is true
    std::optional<double> ReadFloat(const std::string& name) const;

    // False when no key is open that can hold values. Whether the value was saved, CloseKey tells.
    bool WriteString(const std::string& name, const std::string& value);
    bool WriteInteger(const std::string& name, int value);
    bool WriteBool(const std::string& name, bool value);
    bool WriteFloat(const std::string& name, double value);

    bool DeleteValue(const std::string& name);

private:
    struct Location;
    std::optional<Location> Resolve(const std::string& key) const;
    // The name of a value in the file (encoded), matched without regard to case.
    std::optional<QString> ExistingValueName(const std::string& name) const;
    std::optional<std::string> ReadText(const std::string& name) const;
    bool WriteText(const std::string& name, const std::string& value);
    // Notes what a key of the file holds before this key changes it.
    void Remember(const QString& fileKey);
    // Puts back what the changes noted replaced, after they could not be saved.
    void Revert();

    struct Change;
    std::vector<Change> changes_;  // since the key was opened

    std::vector<std::string> path_;  // components of the open key
    bool open_ = false;
    std::unique_ptr<QSettings> file_;  // the program file of the open key; null above program keys
    QString group_;                    // the group of the open key in that file ("" for the program key)
};
