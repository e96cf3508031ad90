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

namespace {

const QString Python = "/usr/bin/python3";
const QString PeerScript = QStringLiteral(TEST_DATA_DIR) + "/model_peer.py";
constexpr int Slave = 9;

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

}  // namespace
