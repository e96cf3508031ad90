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

TEST_F(MbreadModel, PassesAfterAGatewayLostAReplyReadEveryChannel) {
    // Passes straight after one another through a gateway that serves one request at a time, 150 ms
    // each, and loses the reply to the first request it serves after the fault is set: that pass may
    // miss values, the passes after it read every channel.
    struct ModelPasses {
        const char* Model;
        const char* Map;
        QStringList Channels;  // the first channels printed
    };
    const ModelPasses models[] = {
        {"w571", "0 300 -20\n10 400\n", {"PV=-20", "SV1=300", "SV2=400"}},
        {"Vireon(Sulmara)", "3 -1 2\n14 5\n32 7\n96 9\n160 11\n223 -12\n", {}},
    };
    ASSERT_TRUE(sim_.running()) << sim_.error();
    ASSERT_TRUE(sim_.fault(1, "queue 150"));
    for (const ModelPasses& m : models) {
        SCOPED_TRACE(m.Model);
        ASSERT_TRUE(sim_.loadMap(1, m.Map));
        ASSERT_TRUE(sim_.fault(1, "nth 2"));
        const QStringList model{"--model", m.Model, "--unit", "1"};
        Tcp(model);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(testing::Message() << "pass " << pass + 2);
            const QStringList lines = Tcp(model);
            ASSERT_GT(lines.size(), m.Channels.size());
            EXPECT_EQ(lines[0].toStdString(), "status 0");
            const QStringList first = lines.mid(1, m.Channels.size());
            EXPECT_EQ(first.join(' ').toStdString(), m.Channels.join(' ').toStdString());
            EXPECT_EQ(lines.filter("=-9999").join(' ').toStdString(), "") << "channels missed";
        }
    }
}

}  // namespace
