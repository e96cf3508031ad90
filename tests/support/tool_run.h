#pragma once

// Runs one of the project's tools (build/tools/<name>) the way a user would from a terminal.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output
};

inline ToolRun RunTool(const QString& name, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(QStringLiteral(PLOTMIRA_TOOLS_DIR) + "/" + name, arguments);
    process.waitForFinished(timeoutMs);
    return {process.exitCode(), process.readAllStandardOutput().toStdString()};
}
