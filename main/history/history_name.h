#pragma once

#include <optional>
#include <string>

// A history file's own name where a cp1252 text keeps it: the live recording's name in the
// monitoring file, a newer-logger download's name as the title of its .hst header. A name cp1252
// cannot hold would come back there as another name, so it is settled where the user gives it: one
// question offers the name with '_' in place of each character that cannot be kept (and of each
// character a file name cannot hold), and the user sees the name that is kept. Folders are never
// renamed: '_' in a folder's name would be another folder. A folder cp1252 cannot hold is used as it
// is named; only the monitoring file cannot keep it, and its save says so.

// The question that offers the replacement (cp1252); line 279 of the language file translates it.
std::string StorableNameQuestion();

// Whether the file's own name (after the last '/') holds no character a file name cannot hold and
// only characters cp1252 holds.
bool IsStorableHistoryName(const std::string& name);
// The path with each character of the file's own name that a file name or cp1252 cannot hold
// replaced by '_'; its folders as they stand.
std::string StorableHistoryName(const std::string& name);

// The file a newer-logger download is written to takes its .hst title from its name without folder
// and extension. When cp1252 cannot hold that title: the path with the file's own name replaced as
// StorableHistoryName replaces it. Nothing when the title is kept as it is.
std::optional<std::string> StorableTitlePath(const std::string& path);
