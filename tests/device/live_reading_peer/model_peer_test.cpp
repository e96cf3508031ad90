// One model read through the live readers from an independent Modbus implementation: a pymodbus
// slave on a socat pseudo-terminal pair (serial) and a pymodbus server on 127.0.0.1 (Modbus TCP).

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "main/device/read_device_values.h"
#include "main/device/umanager.h"
#include "platform/port_catalog.h"
#include "plugin_folder.h"
#include "temp_home.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString Python = "/usr/bin/python3";
const QString PeerScript = QStringLiteral(TEST_DATA_DIR) + "/model_peer.py";
constexpr int Slave = 9;

// Pendix_Connect: an analog input of -1 and one of 100000 (two registers, low half first), an
// event counter of 4294967295 and a digital input.
const QStringList Registers = {"14=0xFFFF", "15=0xFFFF", "16=0x86A0", "17=1", "22=0xFFFF", "23=0xFFFF", "70=1"};

class Process {
public:
    Process(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        process_.waitForStarted(5000);
    }
    ~Process() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // The first line printed, bounded; the peer's errors when it printed none.
    QString FirstLine() {
        for (int waited = 0; waited < 15000 && !process_.canReadLine(); waited += 50)
            process_.waitForReadyRead(50);
        if (process_.canReadLine())
            return QString::fromUtf8(process_.readLine()).trimmed();
        return "no answer: " + QString::fromUtf8(process_.readAllStandardError());
    }

private:
    QProcess process_;
};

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
    const QString master = home.path() + "/ttyMaster";
    const QString slave = home.path() + "/ttySlave";
    Process socat("socat", {"pty,raw,echo=0,link=" + master, "pty,raw,echo=0,link=" + slave});
    for (int i = 0; i < 100 && !(QFileInfo::exists(master) && QFileInfo::exists(slave)); ++i)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(master)) << "socat is missing";
    Process peer(Python, QStringList{PeerScript, "rtu", slave, QString::number(Slave)} + Registers);
    const QString ready = peer.FirstLine();
    ASSERT_TRUE(ready.startsWith("ready")) << "pymodbus peer: " << ready.toStdString();

    ASSERT_TRUE(PortCatalog().assign(7, QFileInfo(master).canonicalFilePath().toStdString()));
    g_Parity = 0;
    g_StopBits = 0;
    g_TimeoutMs = 100;
    ASSERT_TRUE(OpenSerialLink(7, 19200));
    EXPECT_EQ(ReadDeviceValues(device_), 0) << "status " << g_Request.LastStatus;
    ExpectModuleValues(*device_);
}

TEST_F(LiveReadingPeer, TcpFromPymodbusServer) {
    Process peer(Python, QStringList{PeerScript, "tcp", QString::number(Slave)} + Registers);
    const QString ready = peer.FirstLine();
    ASSERT_TRUE(ready.startsWith("ready")) << "pymodbus peer: " << ready.toStdString();
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", ready.section(' ', 1, 1).toStdString(), "3000"));
    EXPECT_EQ(ReadDeviceValuesTcp(device_), 0);
    ExpectModuleValues(*device_);
}

}  // namespace
