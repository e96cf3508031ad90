// mbread reads a simulated instrument through the program's own link layer.

#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "temp_home.h"


#include "tool_run.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ToolRun Mbread(const QStringList& arguments) { return RunTool("mbread", arguments, 10000); }

TEST(Mbread, ReadsADevsimSlaveOverComAndTcp)
{
    TempHome home;
    // The simulated slave 4 holds 4660, 43981 and 7 from register 10 on, as the reads below show.
    // withTcp serves the same map over a TCP port as well.
    DevsimProcess sim(DevsimProcess::Options().slave(4, "10 4660 43981 7\n").withTcp());
    ASSERT_TRUE(sim.running()) << sim.error();
    // Binding COM number 5 to the simulator's pty lets "--com 5" reach it.
    ASSERT_TRUE(PortCatalog().assign(5, sim.ptyPath()));

    const ToolRun serial = Mbread({"--com", "5", "--slave", "4", "--start", "10", "--count", "3"});
    EXPECT_EQ(serial.output, "status 0\n4660\n43981\n7\n");
    EXPECT_EQ(serial.exitCode, 0);

    const QString address = QString("127.0.0.1:%1").arg(sim.tcpPort());
    // Over TCP the unit is given with --unit rather than --slave. Starting at 11 with a count of 2
    // returns the last two registers of the same map.
    const ToolRun tcp = Mbread({"--tcp", address, "--unit", "4", "--start", "11", "--count", "2"});
    EXPECT_EQ(tcp.output, "status 0\n43981\n7\n");
    EXPECT_EQ(tcp.exitCode, 0);

    // With the slave silenced, the read still prints its status line (8 here) and exits non-zero.
    ASSERT_TRUE(sim.fault(4, "silence"));
    const ToolRun silent = Mbread({"--com", "5", "--slave", "4", "--start", "10", "--count", "1"});
    EXPECT_EQ(silent.output, "status 8\n");
    EXPECT_NE(silent.exitCode, 0);
}

TEST(Mbread, RefusesEveryFunctionThatIsNotARead)
{
    TempHome home;
    DevsimProcess sim(DevsimProcess::Options().slave(4, "10 4660\n"));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(PortCatalog().assign(5, sim.ptyPath()));
    // Each function code that is not a read is refused before anything is sent: exit 2, nothing
    // printed.
    for (const char* function : {"5", "6", "113", "16"}) {
        SCOPED_TRACE(function);
        const ToolRun run = Mbread({"--com", "5", "--slave", "4", "--fc", function, "--start", "10"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output, "");
    }
    // The simulator received no request, and register 10 still holds its first value.
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(sim.command("get 4 10"), "ok 4660");
}

// A plug-in folder given relative to a current folder that was removed meanwhile: mbread runs to
// its end and tells the read's status (the model's plug-in not found there).
TEST(Mbread, APluginFolderRelativeToARemovedFolderIsNoCrash)
{
    TempHome home;
    DevsimProcess sim(DevsimProcess::Options().slave(4, "10 4660\n"));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(PortCatalog().assign(5, sim.ptyPath()));
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    QProcess process;
    // The directory path and the tool path arrive as $1 and $2 rather than being spliced into the
    // script, so quoting stays intact. The shell enters the folder, removes it, then execs mbread
    // so that it starts in a deleted current folder with the relative "plugins" folder.
    process.start("sh", {"-c", "cd \"$1\" && rmdir \"$1\" && exec \"$2\" --com 5 --slave 4 --model w571 --plugins plugins",
                         "sh", gone, QStringLiteral(PLOTMIRA_TOOLS_DIR) + "/mbread"});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // Only the "status " prefix is checked, because the status depends on the plug-in not being
    // found.
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("status ")) << process.readAllStandardError().toStdString();
}

}  // namespace
