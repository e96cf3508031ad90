/*
 * Builds the file names the File menu proposes from a window's caption or title, testing for an
 * extension as a substring anywhere rather than as a suffix.
 */
#include "main/shell/file_command_names.h"

#include "main/device/file_utils.h"

#include <string_view>

std::string ProposedExportName(const std::string& caption, const std::string& extension) {
    std::string name = caption;
    // Example: caption "a.hst" drops four characters to "a", giving "a.txt"; the cut counts
    // characters, so a trailing "é" loses both its UTF-8 bytes.
    if (name.find(".hst") != std::string::npos)
        for (int cut = 0; cut < 4 && !name.empty(); ++cut) {
            // One character: its UTF-8 continuation bytes go with it.
            while (name.size() > 1 && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
                name.pop_back();
            name.pop_back();
        }
    return name + extension;
}

std::string ProposedSaveName(const std::string& caption) {
    std::string name = caption;
    if (HasInvalidFileChars(caption))
        ReplaceInvalidFileChars(name, caption);
    return WithExtension(name, ".hst");
}

std::string ProposedMonitorName(const std::string& title) {
    return FileNameOfTitle(title) + ".mon";
}

std::string WithExtension(const std::string& chosen, const std::string& extension) {
    return chosen.find(extension) == std::string::npos ? chosen + extension : chosen;
}
