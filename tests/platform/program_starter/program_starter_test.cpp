/*
 * Checks that ProgramStarter runs an executable by its absolute path, with no arguments and with
 * its own folder as the working directory. The check uses a shell script that writes a marker file
 * beside itself. Bare names and non-files are refused.
 */
#include "platform/program_starter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Waits (bounded) for the detached program to leave its marker.
bool WaitForFile(const QString& path) {
    // Polls every 10 ms for up to 500 rounds, about five seconds, because the program runs
    // detached and the start call does not wait for it.
    for (int i = 0; i < 500 && !QFile::exists(path); ++i)
        QThread::msleep(10);
    return QFile::exists(path);
}

TEST(ProgramStarter, StartsAProgramAtAPathWithBlanksAndPercentInItsOwnFolder) {
    QTemporaryDir root;
    const QString folder = root.path() + "/Configurador Vireon 100%";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The blanks and the %1 would split or substitute if the path went through a shell or an
    // argument template. The script's reported argument count of 0 shows neither happened.
    const QString program = folder + "/Vironde %1 start";
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writes its working folder and its argument count beside itself.
        script.write("#!/bin/sh\necho \"$(pwd) $#\" > marker.tmp\nmv marker.tmp marker\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_TRUE(ProgramStarter::Start(program.toStdString()));
    ASSERT_TRUE(WaitForFile(folder + "/marker"));
    QFile marker(folder + "/marker");
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // The canonical path is compared because pwd reports the resolved folder, which may differ
    // from the temporary path as spelled.
    EXPECT_EQ(QString::fromUtf8(marker.readAll()).trimmed(), QDir(folder).canonicalPath() + " 0");
}

TEST(ProgramStarter, RefusesWhatIsNotAnExecutableFileByItsFullPath) {
    QTemporaryDir root;
    EXPECT_FALSE(ProgramStarter::Start((root.path() + "/missing").toStdString()));
    EXPECT_FALSE(ProgramStarter::Start("sh"));  // never searched for on PATH
    // A directory is refused even though it exists and has execute permission.
    EXPECT_FALSE(ProgramStarter::Start(root.path().toStdString()));
}

}  // namespace
