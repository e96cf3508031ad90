/*
 * Refuses a relative path or one that is not an executable file, then starts the program detached
 * in its own folder.
 */
#include "platform/program_starter.h"

#include <QFileInfo>
#include <QProcess>

namespace ProgramStarter {

bool Start(const std::string& programPath) {
    const QFileInfo program(QString::fromStdString(programPath));
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}

}  // namespace ProgramStarter
