#pragma once

// What an independent reader, Debian's python3-xlrd, reads of an .xls file (read_xls.py beside this
// file): one line per fact, "sheet|<name>|<rows>|<columns>", "frozen|<columns>|<rows>",
// "width|<column>|<width>|<hidden>", "text|<row>|<column>|<text>", "number|<row>|<column>|<repr>",
// rows and columns from 0. Without xlrd the calling test fails; it does not skip.

#include "python_lines.h"

#include <string>
#include <vector>

inline std::vector<std::string> ReadXlsBack(const std::string& path) {
    return PythonLines(QStringLiteral(PLOTMIRA_READ_XLS), path);
}
