// mbread --model: one device read through the live readers from devsim, printed channel by channel.

#include "devsim_process.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList RunMbread(const QStringList& arguments) {
    QProcess mbread;
    mbread.start(QString(PLOTMIRA_TOOLS_DIR) + "/mbread", arguments);
    EXPECT_TRUE(mbread.waitForFinished(20000));
    return QString::fromUtf8(mbread.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class MbreadModel : public ::testing::Test {
protected:
    MbreadModel() : sim_(DevsimProcess::Options().withTcp()) {}

    QStringList Serial(const QStringList& more) { return RunMbread(QStringList{"--device", sim_.ptyPath().c_str()} + more); }
    QStringList Tcp(const QStringList& more) {
        return RunMbread(QStringList{"--tcp", "127.0.0.1:" + QString::number(sim_.tcpPort())} + more);
    }

    DevsimProcess sim_;
};

TEST_F(MbreadModel, DeliveredModelOverBothLinks) {
    ASSERT_TRUE(sim_.running()) << sim_.error();
    ASSERT_TRUE(sim_.loadMap(1, "14 -1 -1 0x86A0 1\n22 -1 -1\n70 1\n"));
    for (const QStringList& lines : {Serial({"--model", "Pendix_Connect", "--slave", "1"}),
                                     Tcp({"--model", "Pendix_Connect", "--unit", "1"})}) {
        ASSERT_EQ(lines.size(), 1 + 78);
        EXPECT_EQ(lines[0], "status 0");
        EXPECT_EQ(lines[1], "Analog Input 1=-1");
        EXPECT_EQ(lines[2], "Analog Input 2=100000");
        EXPECT_EQ(lines[3], "Event Counter 1=4.29497e+09");
        EXPECT_EQ(lines[27], "Digital IN 1 State=1");
        EXPECT_EQ(lines[35], "=0");  // slots without a name
    }
}

TEST_F(MbreadModel, StandInModelFromAPluginFolderAndFailures) {
    ASSERT_TRUE(sim_.running()) << sim_.error();
    // KUV_Air's "Fan" at register 60 fails with an exception reply (status 5).
    ASSERT_TRUE(sim_.loadMap(2, "limit 60\n10 1 -5 8 9\n"));
    const QStringList model{"--model", "KUV_Air", "--plugins", STANDIN_PLUGIN_DIR, "--slave", "2"};
    EXPECT_EQ(Serial(model), (QStringList{"status 5", "Temp=1", "Humidity=-5", "Fan=-9999", "Valve=-9999", "Alarm=-9999"}));
    EXPECT_EQ(Tcp(model), (QStringList{"status 0", "Temp=1", "Humidity=-5", "Fan=-9999", "Valve=8", "Alarm=9"}));
    EXPECT_EQ(Tcp({"--model", "NoSuchModel", "--slave", "2"}), QStringList{"status -1"});
}

}  // namespace
