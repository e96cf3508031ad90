// The link layer against an independent Modbus implementation: a pymodbus slave on a socat
// pseudo-terminal pair (RTU) and a pymodbus server on 127.0.0.1 (TCP).

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "main/device/modbustcp.h"
#include "platform/port_catalog.h"
#include "peer_process.h"
#include "temp_home.h"

#include <gtest/gtest.h>

namespace {

// The interpreter that runs the peer script; each test starts the script as a child process.
const QString kPython = "/usr/bin/python3";
const QString kPeerScript = QStringLiteral(TEST_DATA_DIR) + "/pymodbus_peer.py";

// Waits until the peer says it serves; the test fails loudly (pymodbus missing, for one) otherwise.
QString WaitReady(PeerProcess& peer)
{
    // The peer announces itself with a line starting "ready"; for TCP, the second word of that
    // line is its port. 15000 is the wait passed to firstLine.
    const QString line = peer.firstLine(15000);
    // EXPECT rather than ASSERT, so the caller still gets the line and checks it itself; on
    // failure, the peer's error output is printed.
    EXPECT_TRUE(line.startsWith("ready")) << "pymodbus peer did not start: " << peer.errors().toStdString();
    return line;
}

// The peer serves slave 4 on the pseudo-terminal's slave side; the values read below show register
// n holding 1000 + n.
TEST(PymodbusPeer, RtuSlaveReadAndWrittenThroughReadWordsAndWriteWords)
{
    TempHome home;
    PtyPair ptys(home.path());
    ASSERT_TRUE(ptys.ready()) << "socat is missing";
    PeerProcess peer(kPython, {kPeerScript, "rtu", ptys.slave(), "4"});
    ASSERT_TRUE(WaitReady(peer).startsWith("ready"));

    // Maps COM 7 to the master side of the pair, so OpenSerialLink(7, ...) opens the
    // pseudo-terminal.
    ASSERT_TRUE(PortCatalog().assign(7, ptys.masterDevice().toStdString()));
    g_Parity = 0;
    g_StopBits = 0;
    g_TimeoutMs = 100;
    ASSERT_TRUE(OpenSerialLink(7, 19200));
    EXPECT_TRUE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkSerial);

    int16_t words[3] = {};
    // Slave 4, function 3, start 5, count 3: registers 5 to 7 come back as 1005 to 1007.
    EXPECT_TRUE(SerialReadRegisters(4, 3, 5, 3, words));
    EXPECT_EQ(words[0], 1005);
    EXPECT_EQ(words[1], 1006);
    EXPECT_EQ(words[2], 1007);

    // WriteWords takes its request from g_Request: function 6 writes the single value 4321 to
    // register 10, which is then read back.
    g_Request.Slave = 4;
    g_Request.Function = 6;
    g_Request.Start = 10;
    g_Request.Value = 4321;
    EXPECT_EQ(WriteWords(), 0) << "status " << g_Request.LastStatus;

    int16_t written = 0;
    EXPECT_TRUE(SerialReadRegisters(4, 3, 10, 1, &written));
    EXPECT_EQ(written, 4321);

    // Closing the link removes the driver and resets the link kind to LinkNone.
    CloseSerialLink();
    EXPECT_FALSE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkNone);
}

TEST(PymodbusPeer, TcpServerReadThroughTheConnectionManager)
{
    PeerProcess peer(kPython, {kPeerScript, "tcp", "17"});
    const QString ready = WaitReady(peer);
    // The port is the second space-separated word of the ready line.
    const QString port = ready.section(' ', 1, 1);
    ASSERT_FALSE(port.isEmpty());

    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port.toStdString(), "3000"));
    EXPECT_TRUE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkModbusTcp);
    int16_t words[3] = {};
    // The arguments are slave, function, destination, count and start: 3 words from register 5.
    EXPECT_TRUE(g_TcpLink->Request(17, 3, words, 3, 5));
    EXPECT_EQ(words[0], 1005);
    EXPECT_EQ(words[1], 1006);
    EXPECT_EQ(words[2], 1007);
    // ReadRegister uses the slave set here, so register 99 reads 1099.
    g_TcpLink->SetSlave(17);
    EXPECT_EQ(g_TcpLink->ReadRegister(99), 1099);

    CloseTcpLink();
    EXPECT_FALSE(DDM_IfDriverExist());
    EXPECT_FALSE(IsTcpConnected());
}

// In "tcp-short" mode, the peer drops the last register of a reply. Request must then return -1
// and leave the destination's tail as it was.
TEST(PymodbusPeer, TcpReplyLackingItsLastRegisterFails)
{
    PeerProcess peer(kPython, {kPeerScript, "tcp-short", "17"});
    const QString port = WaitReady(peer).section(' ', 1, 1);
    ASSERT_FALSE(port.isEmpty());

    // Uses CModBusTCP directly, without the connection manager, so the raw Request result is seen;
    // Connect returns 0 on success.
    CModBusTCP client;
    ASSERT_EQ(client.Connect("127.0.0.1", port.toStdString(), "3000"), 0);
    T_tag tag;
    tag.Start = 5;
    tag.Count = 3;
    tag.Function = 3;
    tag.Slave = 17;
    int16_t words[3] = {-1, -1, -1};
    EXPECT_EQ(client.Request(words, tag), -1);
    EXPECT_EQ(words[2], -1);  // never a zero in place of the missing register
    tag.Count = 1;            // a single register comes whole
    EXPECT_EQ(client.Request(words, tag), 0);
    EXPECT_EQ(words[0], 1005);
    client.Disconnect();
}

// Replies delayed by 60 and 120 still arrive in time, for two different start registers on the
// same connection.
TEST(PymodbusPeer, TcpServerAnsweringLateIsReadThroughTheConnectionManager)
{
    for (const char* delayMs : {"60", "120"}) {
        SCOPED_TRACE(testing::Message() << "replies " << delayMs << " ms late");
        PeerProcess peer(kPython, {kPeerScript, "tcp-late", "17", delayMs});
        const QString port = WaitReady(peer).section(' ', 1, 1);
        ASSERT_FALSE(port.isEmpty());
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", port.toStdString(), "3000"));
        int16_t words[2] = {};
        // Different starts give different words, so a reply matched to the wrong request would
        // fail the value checks.
        for (int start : {5, 40}) {
            EXPECT_TRUE(g_TcpLink->Request(17, 3, words, 2, static_cast<int16_t>(start)));
            EXPECT_EQ(words[0], 1000 + start);
            EXPECT_EQ(words[1], 1001 + start);
        }
        CloseTcpLink();
    }
}

// Each of the four requests per pace has its own start, so the words prove every reply belongs to
// the request that was just sent.
TEST(PymodbusPeer, TcpServerServingOneRequestAtATimeIsReadOnEveryRequest)
{
    // Its event loop held while it serves a request, the server answers every attempt in turn, as a
    // gateway in front of a serial line does.
    for (const char* serviceMs : {"0", "60", "100", "150"}) {
        SCOPED_TRACE(testing::Message() << "each request served " << serviceMs << " ms");
        PeerProcess peer(kPython, {kPeerScript, "tcp-queue", "17", serviceMs});
        const QString port = WaitReady(peer).section(' ', 1, 1);
        ASSERT_FALSE(port.isEmpty());
        // A fresh link per pace, closed at the end of the iteration; each pace has its own peer
        // and port.
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", port.toStdString(), "3000"));
        for (int start : {5, 40, 60, 90}) {
            int16_t words[2] = {};
            EXPECT_TRUE(g_TcpLink->Request(17, 3, words, 2, static_cast<int16_t>(start)));
            EXPECT_EQ(words[0], 1000 + start);
            EXPECT_EQ(words[1], 1001 + start);
        }
        CloseTcpLink();
    }
}

}  // namespace
