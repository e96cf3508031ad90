// Connecting the Modbus TCP client: result codes, and no descriptor left behind by failures.

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbustcp.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Counts the entries of /proc/self/fd; the iterator's own descriptor is counted on every call, so
// two counts compare alike.
size_t OpenDescriptors()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// A loopback port nothing listens on: bound and closed again.
std::string ClosedPort()
{
    // Binding to port 0 lets the system pick a free loopback port, which getsockname then reports;
    // closing the socket leaves nothing listening there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return std::to_string(ntohs(address.sin_port));
}

TEST(TcpConnect, TextsThatAreNoNumbersGiveMinusSix)
{
    CModBusTCP client;
    // A timeout or a port that is not a number makes Connect return -6 and leaves the client
    // disconnected.
    EXPECT_EQ(client.Connect("127.0.0.1", "5020", "abc"), -6);
    EXPECT_EQ(client.Connect("127.0.0.1", "50x", "3000"), -6);
    EXPECT_FALSE(client.IsConnected());
    // Disconnect returns -1 when there is no connection.
    EXPECT_EQ(client.Disconnect(), -1);
}

TEST(TcpConnect, FailedConnectsLeaveNoDescriptorOpen)
{
    const std::string port = ClosedPort();
    CModBusTCP client;
    const size_t before = OpenDescriptors();
    // Two hundred refused connects each return -5; a descriptor left open by each attempt would
    // show in the count.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(client.Connect("127.0.0.1", port, "200"), -5);
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_FALSE(client.IsConnected());
}

TEST(TcpLink, FailedOpenKeepsTheManagerAndLeavesTheLinkClosed)
{
    EXPECT_FALSE(OpenTcpLink("127.0.0.1", ClosedPort(), "200"));
    EXPECT_FALSE(DDM_IfDriverExist());
    // The failed open leaves the TCP manager in place; only CloseTcpLink clears it and resets the
    // link kind to none.
    EXPECT_NE(g_TcpLink, nullptr);
    CloseTcpLink();
    EXPECT_EQ(g_TcpLink, nullptr);
    EXPECT_EQ(g_LinkKind, LinkNone);
}

}  // namespace
