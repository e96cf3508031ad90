// The configurator's register operations against an independent Modbus implementation: the
// pymodbus slave of the device tests on a socat pseudo-terminal pair.

#include "configurator/rtu_master.h"
#include "peer_process.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;

// The peer is a Python script beside the device tests, run by the system interpreter.
const QString Python = "/usr/bin/python3";
const QString PeerScript = QStringLiteral(TEST_DATA_DIR) + "/../../device/peer/pymodbus_peer.py";

TEST(ConfiguratorPymodbusPeer, ReadAndWriteRegistersThroughBothOperations)
{
    TempHome home;
    PtyPair ptys(home.path());
    ASSERT_TRUE(ptys.ready()) << "socat is missing";
    // Runs the peer as an RTU slave on the slave side of the pseudo-terminal pair; it prints a
    // line starting with 'ready' once it listens, and the test waits up to 15 seconds for that
    // line.
    PeerProcess peer(Python, {PeerScript, "rtu", ptys.slave(), "4"});
    const QString line = peer.firstLine(15000);
    ASSERT_TRUE(line.startsWith("ready")) << "pymodbus peer did not start: " << peer.errors().toStdString();
    // COM7 names the master side of the pair in the configurator's port catalog.
    ASSERT_TRUE(PortCatalog().assign(7, ptys.masterDevice().toStdString()));

    RtuMaster master;
    master.Link = {7, 19200, 4, 0, 0};
    // A false return from RtuOpenPort means the port opened.
    ASSERT_FALSE(master.RtuOpenPort());
    int16_t word = 0;
    EXPECT_EQ(master.RtuReadRegister(5, word), RtuNoError);
    // The peer's register 5 holds 1005 and its register 11 holds 1011, and the write to register
    // 10 leaves register 11 untouched.
    EXPECT_EQ(word, 1005);
    EXPECT_EQ(master.RtuWriteRegister(10, -4321), RtuNoError);
    EXPECT_EQ(master.RtuReadRegister(10, word), RtuNoError);
    // A negative value written to a 16-bit register reads back the same, signed.
    EXPECT_EQ(word, -4321);
    EXPECT_EQ(master.RtuReadRegister(11, word), RtuNoError);
    EXPECT_EQ(word, 1011);

    master.Link.CommAddress = 9;  // nobody there
    EXPECT_EQ(master.RtuReadRegister(5, word), RtuTimedOut);
}

}  // namespace
