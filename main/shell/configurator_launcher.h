#pragma once

#include <string>
#include <vector>

class LinkServices;
class PassHandOver;
class SettingsStore;

// The launcher of the logger configurator: a list of device types, each with the path of its
// configurator program (stored under the registry key below), and the start of that program as a
// separate process after the user confirmed it, while no acquisition runs, with the program's own
// link closed so the configurator can open the serial port.

// The registry key of the configurators' paths (the main window's message 73).
const std::string& ConfiguratorRegistryKey();
extern const char* const ConfiguratorProgramName;  // the configurator's file name

struct ConfiguratorItem {
    std::string Name;  // the device type ("Vireon")
    // Its configurator program, held whole as the file system names it (UTF-8); the registry keeps
    // a cp1252 copy.
    std::string Path;
};

// The launcher's messages (cp1252); the translation replaces them.
struct LauncherTexts {
    std::string Confirm = "O Configurador que ser\xE1 executado \xE9 o do Vireon I/O, deseja continuar?";
    std::string Refusal =
        "N\xE3o \xE9 poss\xEDvel realizar Executar o Configurador enquanto houver algum gr\xE1\x66ico de monitora\xE7\xE3o!";
    std::string FileMissing = "N\xE3o foi encontrado o arquivo %s";  // %s: the path
    std::string StartFailed = "N\xE3o foi poss\xEDvel executar o arquivo %s";

    // The texts of the translation file where it has them.
    static LauncherTexts Translated();
};

// What a press of Executar led to; after the last three the dialog closes.
enum class LaunchOutcome { Declined, RefusedWhileAcquiring, FileMissing, StartFailed, Started };

class ConfiguratorLauncher {
public:
    // One item, "Vireon", whose program is ConfiguratorProgramName in `currentFolder` when that
    // folder holds it, else the one in `programFolder` (beside the running program) when that one
    // does; with neither, the current folder's. The folders are file-system paths (UTF-8): the
    // default is found and started under its real name, whatever cp1252 could hold of it.
    ConfiguratorLauncher(const std::string& currentFolder, const std::string& programFolder);

    const std::vector<ConfiguratorItem>& Items() const { return items_; }

    // Takes the stored paths: each value of the registry key whose name matches an item's name
    // without regard to case. A missing key leaves the defaults.
    void LoadPaths(SettingsStore& registry);
    // The user chose a program for the item: it becomes the item's path and its cp1252 copy is
    // stored. False when the path was not saved (the item takes it all the same); a path cp1252
    // cannot hold is not stored at all, as it would read back as another path.
    bool ChoosePath(SettingsStore& registry, size_t item, const std::string& path);

    // Executar: asks for confirmation, refuses while the acquisition runs, closes the link, then
    // starts the item's program by its path (no shell, no arguments) when the file exists, and tells
    // the user when it does not or the start fails, naming the path as it is. Messages go through
    // the Ui service.
    LaunchOutcome Execute(size_t item, LinkServices& link, const PassHandOver& acquisition,
                          const LauncherTexts& texts) const;

private:
    std::vector<ConfiguratorItem> items_;
};

// The text with its first "%s" replaced by `value`, as plain text.
std::string SubstitutePlaceholder(const std::string& text, const std::string& value);
