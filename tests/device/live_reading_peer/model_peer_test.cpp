// One model read through the live readers from an independent Modbus implementation: a pymodbus
// slave on a socat pseudo-terminal pair (serial) and a pymodbus server on 127.0.0.1 (Modbus TCP).

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "main/device/read_device_values.h"
#include "main/device/umanager.h"
#include "platform/port_catalog.h"
#include "peer_process.h"
#include "plugin_folder.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

const QString Python = "/usr/bin/python3";
const QString PeerScript = QStringLiteral(TEST_DATA_DIR) + "/model_peer.py";
constexpr int Slave = 9;
constexpr int RequestsOfARead = 1;  // Pendix_Connect's registers come in one block

// Pendix_Connect: an analog input of -1 and one of 100000 (two registers, low half first), an
// event counter of 4294967295 and a digital input.
const QStringList Registers = {"14=0xFFFF", "15=0xFFFF", "16=0x86A0", "17=1", "22=0xFFFF", "23=0xFFFF", "70=1"};

// The peer's first line, or its errors when it printed none.
QString FirstLine(PeerProcess& peer) {
    const QString line = peer.firstLine();
    return line.isEmpty() ? "no answer: " + peer.errors() : line;
}

DEV_ID Row() {
    DEV_ID id;
    id.Label = "Module";
    id.Model = id.ModelCopy = "Pendix_Connect";
    id.Address = Slave;
    return id;
}

void ExpectModuleValues(const CDevice& device) {
    EXPECT_EQ(device.Values[0][0], -1.0f);
    EXPECT_EQ(device.Values[1][0], 100000.0f);
    EXPECT_EQ(device.Values[2][0], 4294967295.0f);
    EXPECT_EQ(device.Values[26][0], 1.0f);
    EXPECT_EQ(device.Values[27][0], 0.0f);
    EXPECT_GT(device.Times[0][0], 0.0);
}

class LiveReadingPeer : public ::testing::Test {
protected:
    LiveReadingPeer() : plugins_({{TestPluginFolder::Built("Pendix_Connect"), "Pendix_Connect.so"}}) {
        CreateDeviceLists();
        device_ = CreateDevice(Row());
    }
    ~LiveReadingPeer() override {
        DeleteDevice(device_);
        CloseSerialLink();
        CloseTcpLink();
    }

    TestPluginFolder plugins_;
    CDevice* device_ = nullptr;
};

TEST_F(LiveReadingPeer, SerialFromPymodbusSlave) {
    TempHome home;
    PtyPair ptys(home.path());
    ASSERT_TRUE(ptys.ready()) << "socat is missing";
    PeerProcess peer(Python, QStringList{PeerScript, "rtu", ptys.slave(), QString::number(Slave)} + Registers);
    const QString ready = FirstLine(peer);
    ASSERT_TRUE(ready.startsWith("ready")) << "pymodbus peer: " << ready.toStdString();

    ASSERT_TRUE(PortCatalog().assign(7, ptys.masterDevice().toStdString()));
    g_Parity = 0;
    g_StopBits = 0;
    g_TimeoutMs = 100;
    ASSERT_TRUE(OpenSerialLink(7, 19200));
    EXPECT_EQ(ReadDeviceValues(device_), 0) << "status " << g_Request.LastStatus;
    ExpectModuleValues(*device_);
}

TEST_F(LiveReadingPeer, TcpFromPymodbusServer) {
    PeerProcess peer(Python, QStringList{PeerScript, "tcp", QString::number(Slave)} + Registers);
    const QString ready = FirstLine(peer);
    ASSERT_TRUE(ready.startsWith("ready")) << "pymodbus peer: " << ready.toStdString();
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", ready.section(' ', 1, 1).toStdString(), "3000"));
    EXPECT_EQ(ReadDeviceValuesTcp(device_), 0);
    ExpectModuleValues(*device_);
}

// How a pymodbus server that serves one request at a time, as a gateway in front of a serial line
// does, falls behind, and what ends it (model_peer.py's commands).
struct FallingBehind {
    const char* Name;
    const char* ServiceMs;
    const char* Fault;
    int ReadsHit;          // made while the fault is on
    const char* FaultEnd;  // then given: the server answers within the window again
};

TEST_F(LiveReadingPeer, TcpFromPymodbusServerThatFellBehindIsReadAgain) {
    // The read the fault hits may fail; within a few reads the module is read again, then on every
    // read.
    const FallingBehind cases[] = {
        {"one reply lost", "100", "drop", 0, nullptr},
        {"one reply lost", "150", "drop", 0, nullptr},
        {"one reply lost", "190", "drop", 0, nullptr},
        {"a spell slower than the window", "150", "service 400", 2, "service 150"},
    };
    std::vector<std::unique_ptr<PeerProcess>> peers;  // kept, so that no two cases share a port
    for (const FallingBehind& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << ", each request served " << c.ServiceMs << " ms");
        peers.push_back(std::make_unique<PeerProcess>(
            Python, QStringList{PeerScript, "tcp-queue", QString::number(Slave), c.ServiceMs} + Registers));
        PeerProcess& peer = *peers.back();
        const QString ready = FirstLine(peer);
        ASSERT_TRUE(ready.startsWith("ready")) << "pymodbus peer: " << ready.toStdString();
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", ready.section(' ', 1, 1).toStdString(), "3000"));
        EXPECT_EQ(ReadDeviceValuesTcp(device_), 0);
        EXPECT_EQ(ReadDeviceValuesTcp(device_), 0);
        ASSERT_EQ(peer.command(c.Fault), "ok");
        for (int i = 0; i < c.ReadsHit; ++i)
            ReadDeviceValuesTcp(device_);
        if (c.FaultEnd) {
            ASSERT_EQ(peer.command(c.FaultEnd), "ok");
        }
        int failed = 0;
        while (ReadDeviceValuesTcp(device_) != 0 && ++failed < 3) {
        }
        EXPECT_LT(failed, 3) << "not read again";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ReadDeviceValuesTcp(device_), 0) << "read " << i << " after reading again";
            ExpectModuleValues(*device_);
        }
        CloseTcpLink();
    }
}

// The requests a pymodbus server serving one at a time has served once the copies still in its line,
// if any, have had their turns.
int ServedOnceIdle(PeerProcess& peer) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const QString answer = peer.command("served");
    return answer.startsWith("ok ") ? answer.section(' ', 1, 1).toInt() : -1;
}

TEST_F(LiveReadingPeer, TcpFromPymodbusServerServingOneAtATimeIsSentEachRequestOnce) {
    // Once the server's pace is known, a later copy of a request, which would wait behind the first
    // and answer no sooner, is not sent: the server serves as many requests as the reads make.
    for (const char* serviceMs : {"100", "150"}) {
        SCOPED_TRACE(testing::Message() << "each request served " << serviceMs << " ms");
        PeerProcess peer(Python, QStringList{PeerScript, "tcp-queue", QString::number(Slave), serviceMs} + Registers);
        const QString ready = FirstLine(peer);
        ASSERT_TRUE(ready.startsWith("ready")) << "pymodbus peer: " << ready.toStdString();
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", ready.section(' ', 1, 1).toStdString(), "3000"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ReadDeviceValuesTcp(device_), 0) << "read " << i << " while the pace is learnt";
        const int before = ServedOnceIdle(peer);
        constexpr int reads = 4;
        for (int i = 0; i < reads; ++i) {
            EXPECT_EQ(ReadDeviceValuesTcp(device_), 0) << "read " << i;
            ExpectModuleValues(*device_);
        }
        EXPECT_EQ(ServedOnceIdle(peer) - before, reads * RequestsOfARead);
        CloseTcpLink();
    }
}

}  // namespace
