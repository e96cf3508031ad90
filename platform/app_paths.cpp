/*
 * Resolves the per-user and executable folders that the programs read and write files in. Every
 * returned folder ends in '/', so callers append file names directly. UserFolder creates its
 * folder on each call, so WritableFile and FindReadableFile create it too. The executable folder
 * comes from a test override held under a mutex, or else from the running process.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace {

std::mutex g_folderMutex;
std::string g_executableFolder;  // set by tests; empty: the real one

std::string WithSlash(QString folder) {
    if (!folder.endsWith('/'))
        folder += '/';
    return folder.toStdString();
}

QString ProgramFolderName(AppProgram program) {
    switch (program) {
    case AppProgram::Plotmira:
        return QStringLiteral("Plotmira");
    case AppProgram::Vironde:
        return QStringLiteral("Vironde");
    }
    // Reached only for a value outside the enumerators; it falls back to the first program's
    // folder.
    return QStringLiteral("Plotmira");
}

QString RealExecutableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without a QCoreApplication, the link to the process image is resolved and its last path
    // component dropped, leaving the directory.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
}

}  // namespace

namespace AppPaths {

std::string UserFolder(AppProgram program) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           "/Kelvane/" + ProgramFolderName(program);
    QDir().mkpath(folder);
    return WithSlash(folder);
}

std::string WritableFile(AppProgram program, const std::string& fileName) {
    return UserFolder(program) + fileName;
}

std::optional<std::string> FindReadableFile(AppProgram program, const std::string& fileName) {
    for (const std::string& folder : {UserFolder(program), ExecutableFolder()}) {
        const std::string path = folder + fileName;
        if (QFileInfo(QString::fromStdString(path)).isFile())
            return path;
    }
    return std::nullopt;
}

std::string ExecutableFolder() {
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_executableFolder.empty())
            return g_executableFolder;
    }
    // The lock is released before the real folder is computed, so only the read of the override is
    // serialized.
    return WithSlash(RealExecutableFolder());
}

void SetExecutableFolder(const std::string& folder) {
    std::lock_guard lock(g_folderMutex);
    g_executableFolder = folder.empty() ? std::string() : WithSlash(QString::fromStdString(folder));
}

std::string PluginFolder() {
    return ExecutableFolder() + "plugins/";
}

std::string LocalAppDataFolder() {
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

}  // namespace AppPaths
