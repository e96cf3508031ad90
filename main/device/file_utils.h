#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Small helpers around file names and folders, used by the windows that compose, test or remove
// files. Paths are file-system paths; '/' separates folders, so the name checks look at the last
// component (the file's own name) only.

// 1 when the file's name holds one of * / < > ? |, else 0. Since '/' separates folders here, only
// the part after the last '/' is looked at (and so never holds a '/').
int HasInvalidFileChars(const std::string& name);

// out := name with each of * < > ? | in the file's name (after the last '/') replaced by '_';
// the folders before it stay as they are.
void ReplaceInvalidFileChars(std::string& out, const std::string& name);

// A title made the name of a file: each of * / < > ? | replaced by '_'. A title is no path, so a
// '/' in it ("Relatório 13/03/2024") separates no folders. Works on cp1252 and UTF-8 texts alike.
std::string FileNameOfTitle(const std::string& title);

// 1 when the path names an existing entry (a file, a folder, a link), else 0. '*' and '?' in the
// last component are wildcards ("*.*" matches every name, hidden ones included); names match with
// their case, as the file system keeps them; the first match is enough.
int FindFileExists(const std::string& path);

// The path from the root: made absolute against the program's current folder, or as it stands where
// that folder cannot be told (it was removed meanwhile). Never throws.
std::string AbsoluteOrAsGiven(const std::string& path);

// Removes a file, or a folder with everything in it, silently; links are removed, never followed.
// 0 on success; an empty path does nothing and gives 0; otherwise an errno code (ENOENT when there
// was nothing to remove). The root folder is refused (EPERM).
int DeletePath(const std::string& path);

// Removes every sub-folder of a folder (with DeletePath, going down into one that resists), then the
// folder itself; the result is that of the last DeletePath.
int DeleteFolderTree(const std::string& folder);

// The user's desktop folder cut after its second '/': the root followed by the first folder and its
// '/' ("/home/ana/Desktop" -> "/home/"); the root alone for a desktop directly under it. Nothing when
// the desktop folder is unknown.
std::optional<std::string> GetDesktopBasePath();
// The same cut of a given path.
std::string DesktopBasePathOf(const std::string& desktopPath);

// Key filter of the IP address edit: keeps the digits, '.', the blank, Backspace (8), Ctrl+C (3) and
// Ctrl+V (22); sets every other key to 0 (swallowed).
void IPKeyFilter(std::uint16_t& key);
