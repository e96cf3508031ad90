#include "main/shell/command_enabling.h"

#include <stdexcept>

namespace {
// Save, print and close: available with any chart window open.
const char* const kAnyWindowCommands[] = {"SpeedButtonSave", "SpeedButtonPrint", "ItemSave", "ItemSaveAs",
                                          "Fechar1", "FecharTodos1", "ItemPrint"};
// Export and report: only with a chart window of a stored recording.
const char* const kFileWindowCommands[] = {"SpeedButtonExport", "ItemExport", "ItemExpSel", "Relatrios1",
                                           "ItemExpXLS"};
// Link configuration and the configurators: not while monitoring or downloading.
const char* const kLinkCommands[] = {"ItemDeviceConfigure", "SpeedButtonDeviceConfigure", "SpeedButtonCfg",
                                     "ItemConfiguradores"};
}  // namespace

bool CommandEnabling::IsEnabled(const std::string& name) const {
    for (const auto& [command, enabled] : commands)
        if (command == name)
            return enabled;
    throw std::out_of_range("no such command: " + name);
}

CommandEnabling ComputeCommandEnabling(const WindowCounts& counts) {
    CommandEnabling result;
    const bool anyWindow = counts.monitorWindows != 0 || counts.fileWindows != 0;
    const bool linkBusy = counts.monitorWindows != 0 || counts.collects != 0;
    for (const char* name : kAnyWindowCommands)
        result.commands.emplace_back(name, anyWindow);
    for (const char* name : kFileWindowCommands)
        result.commands.emplace_back(name, counts.fileWindows != 0);
    for (const char* name : kLinkCommands)
        result.commands.emplace_back(name, !linkBusy);
    result.closeIdleLink = !linkBusy;
    return result;
}
