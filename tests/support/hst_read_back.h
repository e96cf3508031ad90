#pragma once

// What an independent reader of the .hst layout (read_hst.py beside this file, written from the
// published layout, not from the program's codec) reads of a history file: one line per fact,
// "header|...", "channel|<slot>|<present>|<model>|<device>|<channel>|<tag>|<unit>|<decimals>|...",
// "samples|<count>", "time|<row>|<repr>", "sample|<row>|<slot>|<stored value repr>|<state>".

#include "python_lines.h"

#include <string>
#include <vector>

inline std::vector<std::string> ReadHstBack(const std::string& path) {
    return PythonLines(QStringLiteral(PLOTMIRA_READ_HST), path);
}
