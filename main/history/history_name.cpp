/*
 * Settles history file names that a cp1252 text must keep. Checks and repairs touch only the
 * file's own name after the last '/', never its folders. StorableTitlePath uses the same repair
 * when a download's title cannot be kept.
 */
#include "main/history/history_name.h"

#include "main/device/file_utils.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"

#include <filesystem>

// Written as UTF-8 in the source and returned as cp1252 bytes.
std::string StorableNameQuestion() {
    return Cp1252::FromUtf8("Nome do arquivo de histórico possui caracteres inválidos.\n Substituir caracteres inválidos por _ ?");
}

namespace {

// Where the file's own name starts: after the last '/'.
std::size_t NameStart(const std::string& path) {
    // For "logs/a.hst" rfind gives 4, so the name starts at 5; with no '/' it starts at 0.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool IsStorableHistoryName(const std::string& name) {
    // The file-character check runs over the whole string, but the cp1252 check only over the own
    // name.
    return !HasInvalidFileChars(name) && PathText::FitsCp1252(name.substr(NameStart(name)));
}

std::string StorableHistoryName(const std::string& name) {
    std::string replaced;
    // Invalid characters are replaced first, so the name's start is then taken from the replaced
    // text.
    ReplaceInvalidFileChars(replaced, name);
    const std::size_t nameStart = NameStart(replaced);
    return replaced.substr(0, nameStart) + PathText::FittedToCp1252(replaced.substr(nameStart), '_');
}

std::optional<std::string> StorableTitlePath(const std::string& path) {
    const std::filesystem::path file(path);
    // Only the stem is tested, but the whole path is repaired, so the extension is fitted to
    // cp1252 too.
    if (PathText::FitsCp1252(file.stem().string()))
        return std::nullopt;
    return StorableHistoryName(path);
}
