// The serial master on a line that echoes every request (an RS-485 converter) behind which the
// slave answers reads but not writes, or answers nothing at all.

#include "devsim_process.h"
#include "main/device/modbus.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kSlave = 4;
constexpr int kCom = 11;

// The far side of a pseudo-terminal: sends back every request it gets and, for a read of
// function 3, a reply of 0x1234 words after the echo. Writes get their echo and nothing more.
class EchoingLine {
public:
    EchoingLine()
    {
        char name[128] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
            path_ = name;
        thread_ = std::thread([this] { Serve(); });
    }
    ~EchoingLine()
    {
        stop_ = true;
        thread_.join();
        ::close(slave_);
        ::close(master_);
    }
    const std::string& path() const { return path_; }

private:
    void Serve()
    {
        uint8_t request[64];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(master_, request, sizeof request);
            if (n <= 0)
                continue;
            std::vector<uint8_t> line(request, request + n);
            if (n == 8 && request[1] == 3) {
                std::vector<uint8_t> reply{kSlave, 3, 2, 0x12, 0x34};
                const uint16_t crc = ModbusCrc16(reply.data(), reply.size());
                reply.push_back(static_cast<uint8_t>(crc));
                reply.push_back(static_cast<uint8_t>(crc >> 8));
                line.insert(line.end(), reply.begin(), reply.end());
            }
            (void)!::write(master_, line.data(), line.size());
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Opens the serial link, freshly, on the pseudo-terminal at `path`.
::testing::AssertionResult OpenLinkOn(const std::string& path)
{
    if (path.empty() || !PortCatalog().assign(kCom, path))
        return ::testing::AssertionFailure() << "no line at '" << path << "'";
    g_Parity = 0;
    g_StopBits = 0;
    g_TimeoutMs = 20;
    if (!OpenSerialLink(kCom, 19200))
        return ::testing::AssertionFailure() << "the link does not open on " << path;
    return ::testing::AssertionSuccess();
}

TEST(RtuEchoingLine, OnceTheLineShowedAnEchoAWriteAnsweredByItsEchoAloneFails)
{
    TempHome home;
    EchoingLine line;
    ASSERT_TRUE(OpenLinkOn(line.path()));

    int16_t word = 0;
    SetRequest(kSlave, 3, 0, 1, 0, &word);
    EXPECT_EQ(ReadWords(), 0) << "status " << g_Request.LastStatus;
    EXPECT_EQ(word, 0x1234);

    for (const int16_t function : {6, 113}) {
        SCOPED_TRACE(function);
        SetRequest(kSlave, function, 10, 1, 15, nullptr);
        EXPECT_NE(WriteWords(), 0);
        EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
    }
    CloseSerialLink();
}

// Right after the port opens, before any reply came in: a read that comes back as its own bytes
// alone already shows the echo, so the write that follows is not taken for answered.
TEST(RtuEchoingLine, AReadAnsweredByItsEchoAloneTeachesTheEchoBeforeAnyReply)
{
    TempHome home;
    DevsimProcess sim(DevsimProcess::Options().slave(kSlave));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(sim.fault(kSlave, "silence"));
    ASSERT_TRUE(sim.fault(kSlave, "echosilent"));
    ASSERT_TRUE(OpenLinkOn(sim.ptyPath()));

    int16_t word = 0x7777;
    SetRequest(kSlave, 3, 0, 1, 0, &word);
    EXPECT_NE(ReadWords(), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
    EXPECT_EQ(word, 0x7777);

    SetRequest(kSlave, 6, 153, 1, 15, nullptr);
    EXPECT_NE(WriteWords(), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
    EXPECT_EQ(sim.registers(kSlave, 153), std::vector<std::uint16_t>{0});  // the slave heard nothing
    CloseSerialLink();
}

}  // namespace
