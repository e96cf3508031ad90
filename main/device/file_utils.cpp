/*
 * Checks, cleans and removes files by path. The name checks look only at the part after the last
 * '/'. FindFileExists matches a wildcard in the last component against one directory listing.
 * DeletePath removes a whole tree but refuses the root. DeleteFolderTree goes down into
 * sub-folders whose removal failed and tries them again piecewise.
 */
#include "main/device/file_utils.h"

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The '/' in this set matters only for FileNameOfTitle, which starts at 0; the name checks start
// after the last '/'.
constexpr std::string_view kInvalidChars = "*/<>?|";

std::size_t NameStart(const std::string& path) {
    const auto slash = path.rfind('/');
    // Example: "a/b.txt" gives 2 and "b.txt" gives 0.
    return slash == std::string::npos ? 0 : slash + 1;
}

// '*' any run of characters, '?' any one character; every other character stands for itself.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    // starP and starN record the last '*' and the name position it stood at, so a mismatch can
    // backtrack by letting that '*' take one more character.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // First tries the '*' as an empty run.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            // Widens the last '*' by one character and retries the pattern just after it.
            n = ++starN;
        } else {
            return false;
        }
    }
    // Leftover '*'s match the empty end; any other leftover pattern character means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool EntryExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

std::string WithoutTrailingSlashes(std::string path) {
    // Keeps a lone "/" so that the root is never turned into an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// `text` with each character a file name cannot hold, from `start` on, made '_'.
std::string WithInvalidCharsReplaced(std::string text, std::size_t start) {
    for (std::size_t i = start; i < text.size(); ++i)
        if (kInvalidChars.find(text[i]) != std::string_view::npos)
            text[i] = '_';
    return text;
}

}  // namespace

int HasInvalidFileChars(const std::string& name) {
    return name.find_first_of(kInvalidChars, NameStart(name)) == std::string::npos ? 0 : 1;
}

void ReplaceInvalidFileChars(std::string& out, const std::string& name) {
    out = WithInvalidCharsReplaced(name, NameStart(name));
}

std::string FileNameOfTitle(const std::string& title) { return WithInvalidCharsReplaced(title, 0); }

int FindFileExists(const std::string& path) {
    const std::size_t nameStart = NameStart(path);
    const std::string pattern = path.substr(nameStart);
    // Without a wildcard the entry is tested directly.
    if (pattern.find_first_of("*?") == std::string::npos)
        return EntryExists(path) ? 1 : 0;
    // A bare pattern is searched in the current folder.
    const std::string folder = nameStart == 0 ? std::string(".") : path.substr(0, nameStart);
    const bool everything = pattern == "*.*";
    std::error_code error;
    // An error while opening or reading the folder ends the search with 0.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (everything || WildcardMatch(pattern, it->path().filename().string()))
            return 1;
    return 0;
}

std::string AbsoluteOrAsGiven(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

int DeletePath(const std::string& path) {
    if (path.empty())
        return 0;
    const std::string target = WithoutTrailingSlashes(path);
    std::error_code error;
    // Normalizing first catches paths such as "/tmp/.." that lead to the root.
    const fs::path absolute = fs::absolute(target, error).lexically_normal();
    if (error || absolute == absolute.root_path())
        return EPERM;
    if (!EntryExists(target))
        return ENOENT;
    fs::remove_all(target, error);
    // An error that carries code 0 is reported as EIO, so a failure never returns 0.
    return error ? (error.value() != 0 ? error.value() : EIO) : 0;
}

int DeleteFolderTree(const std::string& folder) {
    const std::string base = WithoutTrailingSlashes(folder);
    std::vector<std::string> subFolders;
    std::error_code error;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // Links to folders are left to DeletePath on the parent, so the recursion never follows
        // them.
        if (it->is_directory(statusError) && !it->is_symlink(statusError))
            subFolders.push_back(it->path().string());
    }
    for (const auto& child : subFolders)
        if (DeletePath(child) != 0)
            DeleteFolderTree(child);
    // DeletePath strips the trailing '/' again.
    return DeletePath(base + "/");
}

std::string DesktopBasePathOf(const std::string& desktopPath) {
    const auto first = desktopPath.find('/');
    if (first == std::string::npos)
        return desktopPath;
    const auto second = desktopPath.find('/', first + 1);
    // Example: "/home/ana/Desktop" has its first '/' at 0 and its second at 5, giving "/home/".
    // "/Desktop" has no second '/', so it gives "/". A path with no '/' is returned whole.
    return desktopPath.substr(0, second == std::string::npos ? first + 1 : second + 1);
}

std::optional<std::string> GetDesktopBasePath() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        return std::nullopt;
    return DesktopBasePathOf(desktop.toStdString());
}

void IPKeyFilter(std::uint16_t& key) {
    const bool digit = key >= '0' && key <= '9';
    // Codes 3 and 22 are kept so that copy and paste still reach the edit.
    if (!(digit || key == 3 || key == 8 || key == 22 || key == ' ' || key == '.'))
        key = 0;
}
