// The link layer against an independent Modbus implementation: a pymodbus slave on a socat
// pseudo-terminal pair (RTU) and a pymodbus server on 127.0.0.1 (TCP).

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "main/device/modbustcp.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kPython = "/usr/bin/python3";
const QString kPeerScript = QStringLiteral(TEST_DATA_DIR) + "/pymodbus_peer.py";

// A child process killed when the test ends.
class Child {
public:
    Child(const QString& program, const QStringList& arguments)
    {
        process_.start(program, arguments);
        started_ = process_.waitForStarted(5000);
    }
    ~Child()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool started() const { return started_; }
    // The first line the child prints, or empty when it printed none within the wait.
    QString firstLine(int waitMs)
    {
        for (int waited = 0; waited < waitMs && !process_.canReadLine(); waited += 50)
            process_.waitForReadyRead(50);
        return process_.canReadLine() ? QString::fromUtf8(process_.readLine()).trimmed() : QString();
    }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    bool started_ = false;
};

// Waits until the peer says it serves; the test fails loudly (pymodbus missing, for one) otherwise.
QString WaitReady(Child& peer)
{
    const QString line = peer.firstLine(15000);
    EXPECT_TRUE(line.startsWith("ready")) << "pymodbus peer did not start: " << peer.errors().toStdString();
    return line;
}

TEST(PymodbusPeer, RtuSlaveReadAndWrittenThroughReadWordsAndWriteWords)
{
    TempHome home;
    const QString master = home.path() + "/ttyMaster";
    const QString slave = home.path() + "/ttySlave";
    Child socat("socat", {"pty,raw,echo=0,link=" + master, "pty,raw,echo=0,link=" + slave});
    ASSERT_TRUE(socat.started()) << "socat is missing";
    for (int i = 0; i < 100 && !(QFileInfo::exists(master) && QFileInfo::exists(slave)); ++i)
        QThread::msleep(20);
    Child peer(kPython, {kPeerScript, "rtu", slave, "4"});
    ASSERT_TRUE(WaitReady(peer).startsWith("ready"));

    ASSERT_TRUE(PortCatalog().assign(7, QFileInfo(master).canonicalFilePath().toStdString()));
    g_Parity = 0;
    g_StopBits = 0;
    g_TimeoutMs = 100;
    ASSERT_TRUE(OpenSerialLink(7, 19200));
    EXPECT_TRUE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkSerial);

    int16_t words[3] = {};
    EXPECT_TRUE(SerialReadRegisters(4, 3, 5, 3, words));
    EXPECT_EQ(words[0], 1005);
    EXPECT_EQ(words[1], 1006);
    EXPECT_EQ(words[2], 1007);

    g_Request.Slave = 4;
    g_Request.Function = 6;
    g_Request.Start = 10;
    g_Request.Value = 4321;
    EXPECT_EQ(WriteWords(), 0) << "status " << g_Request.LastStatus;

    int16_t written = 0;
    EXPECT_TRUE(SerialReadRegisters(4, 3, 10, 1, &written));
    EXPECT_EQ(written, 4321);

    CloseSerialLink();
    EXPECT_FALSE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkNone);
}

TEST(PymodbusPeer, TcpServerReadThroughTheConnectionManager)
{
    Child peer(kPython, {kPeerScript, "tcp", "17"});
    const QString ready = WaitReady(peer);
    const QString port = ready.section(' ', 1, 1);
    ASSERT_FALSE(port.isEmpty());

    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port.toStdString(), "3000"));
    EXPECT_TRUE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkModbusTcp);
    int16_t words[3] = {};
    EXPECT_TRUE(g_TcpLink->Request(17, 3, words, 3, 5));
    EXPECT_EQ(words[0], 1005);
    EXPECT_EQ(words[1], 1006);
    EXPECT_EQ(words[2], 1007);
    g_TcpLink->SetSlave(17);
    EXPECT_EQ(g_TcpLink->ReadRegister(99), 1099);

    CloseTcpLink();
    EXPECT_FALSE(DDM_IfDriverExist());
    EXPECT_FALSE(IsTcpConnected());
}

}  // namespace
