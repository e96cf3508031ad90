#pragma once

// Runs one of the independent readers beside this file with Debian's /usr/bin/python3 and hands
// back the lines it prints. A reader that fails (a missing Python module, an unreadable file) fails
// the calling test; it does not skip.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline std::vector<std::string> PythonLines(const QString& script, const std::string& path) {
    QProcess python;
    python.start("/usr/bin/python3", {script, QString::fromStdString(path)});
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
