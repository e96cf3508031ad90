#include "main/shell/file_command_names.h"

#include "main/device/file_utils.h"

std::string ProposedExportName(const std::string& caption, const std::string& extension) {
    std::string name = caption;
    if (name.find(".hst") != std::string::npos)
        name.resize(name.size() - 4);
    return name + extension;
}

namespace {
std::string ValidName(const std::string& caption) {
    std::string name = caption;
    if (HasInvalidFileChars(caption))
        ReplaceInvalidFileChars(name, caption);
    return name;
}
}  // namespace

std::string ProposedSaveName(const std::string& caption) { return WithExtension(ValidName(caption), ".hst"); }

std::string ProposedMonitorName(const std::string& title) { return ValidName(title) + ".mon"; }

std::string WithExtension(const std::string& chosen, const std::string& extension) {
    return chosen.find(extension) == std::string::npos ? chosen + extension : chosen;
}
