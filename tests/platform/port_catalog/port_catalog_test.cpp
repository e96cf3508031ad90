/*
 * Tests the catalog that gives serial devices fixed COM numbers, kept in a table file under the
 * user's config folder. The fixture feeds the catalog a scripted list of present devices through a
 * callback. Each catalog() call builds a new catalog over the same table file, so successive calls
 * act like restarts that share only what the table recorded. Between calls, tests change devices_
 * to plug and unplug hardware.
 */
#include "platform/port_catalog.h"
#include "platform/serial_port.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <pty.h>
#include <unistd.h>

namespace {

using Devices = std::vector<SerialDeviceInfo>;

// The user's shared table in a throw-away home, with a scripted list of present devices.
class PortCatalogTest : public ::testing::Test {
protected:
    // The lambda reads devices_ when the catalog asks, not when it is built, so changing devices_
    // after this call still changes what a later listing sees.
    PortCatalog catalog() {
        return PortCatalog(PortCatalog::defaultTableFile(), [this] { return devices_; });
    }
    // Keeps only the numbers, in listed order, so one vector comparison checks both which ports
    // are present and how they are ordered.
    static std::vector<int> numbers(const std::vector<PortCatalog::Port>& ports) {
        std::vector<int> out;
        for (const auto& p : ports)
            out.push_back(p.number);
        return out;
    }

    // The table file resolves under this home's config folder, as the first test checks, so each
    // test starts from its own table.
    TempHome home_;
    Devices devices_;
};

// Only this device has a by-id link. The other two let the tests see the catalog fall back to the
// kernel name when no stable link exists.
const SerialDeviceInfo kFtdi{"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0", "FT232R USB UART"};
const SerialDeviceInfo kCh340{"/dev/ttyUSB1", "", "USB2.0-Serial"};
const SerialDeviceInfo kOnboard{"/dev/ttyS0", "", "ttyS0"};

TEST_F(PortCatalogTest, TableLivesInTheUsersKelvaneConfigFolder) {
    EXPECT_EQ(PortCatalog::defaultTableFile(), home_.configDir() + "/Kelvane/serial-ports.conf");
}

TEST_F(PortCatalogTest, NewDevicesGetTheLowestFreeNumbersAndKeepThemAcrossRestarts) {
    devices_ = {kFtdi, kCh340};
    const auto first = catalog().presentPorts();
    ASSERT_EQ(numbers(first), (std::vector<int>{1, 2}));
    EXPECT_EQ(first[0].name, "COM1");
    EXPECT_EQ(first[0].path, kFtdi.byIdPath);  // recorded by its stable by-id link
    EXPECT_EQ(first[0].description, kFtdi.description);
    EXPECT_EQ(first[1].path, kCh340.systemLocation);

    // Next start: the first device is unplugged, a new one comes; nobody takes COM1 away from it.
    devices_ = {kOnboard, kCh340};
    // COM1 stays reserved in the table for the absent FTDI device and CH340 keeps 2, so the lowest
    // free number for the new onboard port is 3.
    const auto second = catalog().presentPorts();
    EXPECT_EQ(numbers(second), (std::vector<int>{2, 3}));
    EXPECT_EQ(catalog().pathOf(3), kOnboard.systemLocation);

    // The first device returns, under another kernel name: same by-id link, same number.
    devices_ = {{"/dev/ttyUSB7", kFtdi.byIdPath, kFtdi.description}};
    // Only the by-id link matched, since the kernel name changed from ttyUSB0 to ttyUSB7, and that
    // was enough to hand back number 1.
    EXPECT_EQ(numbers(catalog().presentPorts()), (std::vector<int>{1}));
    EXPECT_EQ(catalog().pathOf(1), kFtdi.byIdPath);
}

// The table holds 1 and 3, so the new device fills the gap at 2 instead of taking 4 after the
// highest.
TEST_F(PortCatalogTest, NumberFreedInTheTableIsReusedFirst) {
    PortCatalog c = catalog();
    ASSERT_TRUE(c.assign(1, "/dev/ttyACM0"));
    ASSERT_TRUE(c.assign(3, "/dev/ttyACM1"));
    devices_ = {kCh340};
    EXPECT_EQ(numbers(c.presentPorts()), (std::vector<int>{2}));
}

// The table is empty and pathOf itself lists the present devices, so the single device becomes
// COM1. No device is left for 2, which gives an empty path.
TEST_F(PortCatalogTest, PathOfNumbersADevicePluggedInSinceTheLastListing) {
    devices_ = {kCh340};
    EXPECT_EQ(catalog().pathOf(1), kCh340.systemLocation);
    EXPECT_EQ(catalog().pathOf(2), "");
}

TEST_F(PortCatalogTest, HandWrittenTableIsReadLeniently) {
    QDir().mkpath(home_.configDir() + "/Kelvane");
    QFile f(PortCatalog::defaultTableFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Blanks around '=' are accepted. COM0, COMx and COM300 lines are skipped, and the later COM4
    // line does not replace the first one.
    f.write("# ports\nCOM4 = /dev/ttyX\nCOM0=/dev/zero\nCOMx=/dev/y\nCOM300=/dev/z\nCOM4=/dev/second\n\n");
    f.close();
    PortCatalog c = catalog();
    EXPECT_EQ(c.pathOf(4), "/dev/ttyX");
    EXPECT_EQ(c.pathOf(0), "");
    EXPECT_EQ(c.pathOf(300), "");
    // Numbers outside 1..255 are refused. So is a path with a newline, which would otherwise write
    // an extra COM line into the table.
    EXPECT_FALSE(c.assign(0, "/dev/a"));
    EXPECT_FALSE(c.assign(256, "/dev/a"));
    EXPECT_FALSE(c.assign(5, "/dev/a\nCOM1=/dev/b"));
}

// No devices are scripted here, so only table entries can make a port present. The vanished
// pseudo-terminal at 8 is left out of the listing.
TEST_F(PortCatalogTest, NumberMappedToAPseudoTerminalIsPresentAndOpens) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const std::string pty = ::ttyname(slave);
    ASSERT_TRUE(catalog().assign(7, pty));
    ASSERT_TRUE(catalog().assign(8, "/dev/pts/999999"));  // a pseudo-terminal that is gone

    const auto ports = catalog().presentPorts();
    ASSERT_EQ(numbers(ports), (std::vector<int>{7}));
    EXPECT_EQ(ports[0].name, "COM7");

    SerialPort port;
    // The path stored for the number opens as a real serial port.
    EXPECT_TRUE(port.open(catalog().pathOf(7)));
    port.close();
    ::close(master);
    ::close(slave);
}

}  // namespace
