#pragma once

#include <string>

// The file names the File menu's commands propose and take (file-system paths, UTF-8).

// Export and XLS export: the window's caption without its last four characters when it contains
// ".hst" anywhere, then `extension` (".txt", ".xls").
std::string ProposedExportName(const std::string& caption, const std::string& extension);

// Save: the caption with the characters not allowed in a file's name replaced, then ".hst" unless
// it already contains ".hst".
std::string ProposedSaveName(const std::string& caption);

// Save of a live chart: the window's title (or caption) with each of * / < > ? | made "_", then
// ".mon".
std::string ProposedMonitorName(const std::string& title);

// The chosen name with `extension` appended unless it already contains it.
std::string WithExtension(const std::string& chosen, const std::string& extension);
