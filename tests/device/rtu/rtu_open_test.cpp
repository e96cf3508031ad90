// Opening the serial link on a pseudo-terminal mapped to a COM number.

#include "main/device/modbus.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Opens a pseudo-terminal pair and keeps the slave's device path. If openpty fails, path_ stays
// empty, and SetUp stops the test on that before the path is mapped to a port number.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        // openpty writes the slave's device path into this zeroed buffer.
        char name[128] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
            path_ = name;
    }
    ~PseudoTerminal()
    {
        ::close(slave_);
        ::close(master_);
    }
    const std::string& path() const { return path_; }
    // The line settings the port was given (the pair shares them).
    termios settings() const
    {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

class SerialLinkOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(pty_.path().empty());
        // Maps COM 9 to the pseudo-terminal, so OpenSerialLink(9, ...) opens the pty's slave. Both
        // globals are reset so that each test starts with a stop-bit setting of 0.
        ASSERT_TRUE(PortCatalog().assign(9, pty_.path()));
        g_Parity = 0;
        g_StopBits = 0;
    }
    // Closes the link even when an assertion ended the test early, so the next test can open COM 9
    // again.
    void TearDown() override { CloseSerialLink(); }

    TempHome home_;
    PseudoTerminal pty_;
};

TEST_F(SerialLinkOpen, StopBitsAndBaudRuleReachThePort)
{
    g_StopBits = 1;
    // 38400 does not fit in int16_t and wraps to -27136. The port is still expected to run at
    // 38400 baud, with 8 data bits and two stop bits from g_StopBits = 1.
    ASSERT_TRUE(OpenSerialLink(9, static_cast<int16_t>(38400)));
    EXPECT_EQ(g_LinkKind, LinkSerial);
    EXPECT_TRUE(DDM_IfDriverExist());
    termios t = pty_.settings();
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B38400));
    CloseSerialLink();

    g_StopBits = 0;
    // A baud argument of 250 is expected to leave the port at 115200. With g_StopBits back at 0,
    // CSTOPB must be cleared.
    ASSERT_TRUE(OpenSerialLink(9, 250));
    t = pty_.settings();
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B115200));
}

TEST_F(SerialLinkOpen, MissingOrBusyPortLeavesTheLinkClosed)
{
    // COM 42 was never assigned, so the open fails and no driver or link kind is left behind.
    EXPECT_FALSE(OpenSerialLink(42, 19200));
    EXPECT_FALSE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkNone);

    ASSERT_TRUE(OpenSerialLink(9, 19200));
    DRVPAR again{9, 19200};
    EXPECT_TRUE(OpenPort(&again)) << "a second open of an open port must fail";
}

}  // namespace
