#pragma once

// What an independent reader, Debian's python3-xlrd, reads of an .xls file (read_xls.py beside this
// file): one line per fact, "sheet|<name>|<rows>|<columns>", "frozen|<columns>|<rows>",
// "width|<column>|<width>|<hidden>", "text|<row>|<column>|<text>", "number|<row>|<column>|<repr>",
// rows and columns from 0. Without xlrd the calling test fails; it does not skip.

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline std::vector<std::string> ReadXlsBack(const std::string& path) {
    QProcess python;
    python.start("/usr/bin/python3", {QStringLiteral(PLOTMIRA_READ_XLS), QString::fromStdString(path)});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<std::string> lines;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    return lines;
}

inline bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
