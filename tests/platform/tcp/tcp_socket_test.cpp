/*
 * Tests TcpSocket, a blocking TCP client with millisecond time-outs, against listeners on the
 * loopback address. The tests cover connect outcomes, descriptor leaks, exact and partial
 * receives, discarding pending data, peer close and cross-thread interrupt. A descriptor count
 * taken from /proc/self/fd before and after the calls shows whether the socket released its
 * descriptors.
 */
#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono;
using Bytes = std::vector<std::uint8_t>;

// Counts every entry, including . and .. and the directory stream's own descriptor. That overhead
// is the same on each call, so only differences between counts matter.
int openDescriptors() {
    int count = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++count;
        ::closedir(d);
    }
    return count;
}

// A listening socket on 127.0.0.1 with a port the system picked.
class Listener {
public:
    // Port 0 in the bind lets the system choose; getsockname then reads back the chosen port.
    explicit Listener(int backlog = 4) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, backlog);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd_); }
    std::uint16_t port() const { return port_; }
    int accept() { return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }

    // A port nobody listens on: this one, once closed.
    static std::uint16_t closedPort() { return Listener().port(); }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

TEST(TcpSocket, ConnectToAClosedPortFailsAtOnce) {
    TcpSocket s;
    const auto t0 = steady_clock::now();
    // The refused connection fails at once, well before the 3000 ms time-out.
    EXPECT_EQ(s.connect("127.0.0.1", Listener::closedPort(), 3000), TcpSocket::ConnectResult::Failed);
    EXPECT_LT(steady_clock::now() - t0, seconds(3));
    EXPECT_FALSE(s.isOpen());
}

TEST(TcpSocket, FailedConnectsLeakNoDescriptor) {
    const std::uint16_t closed = Listener::closedPort();
    const int before = openDescriptors();
    TcpSocket s;
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(s.connect("127.0.0.1", closed, 1000), TcpSocket::ConnectResult::Connected);
    // These are an empty string, a host name that is not resolved, an out-of-range octet, too few
    // parts and a trailing blank.
    for (const char* bad : {"", "localhost", "127.0.0.256", "1.2.3", "127.0.0.1 "})
        EXPECT_EQ(s.connect(bad, 502, 1000), TcpSocket::ConnectResult::BadAddress) << bad;
    // Port 0 is also treated as a bad address.
    EXPECT_EQ(s.connect("127.0.0.1", 0, 1000), TcpSocket::ConnectResult::BadAddress);
    // Equal counts show that neither refused connects nor rejected addresses left a descriptor
    // open.
    EXPECT_EQ(openDescriptors(), before);
}

TEST(TcpSocket, ConnectThatGetsNoAnswerEndsAtItsTimeout) {
    // A listener whose accept queue is full drops further handshakes unanswered.
    Listener full(0);
    // Two connections fill the zero-backlog queue, so the next handshake goes unanswered.
    std::vector<TcpSocket> queued(2);
    for (auto& q : queued)
        (void)q.connect("127.0.0.1", full.port(), 50);
    // Counted after the queued sockets so that only s can change the count.
    const int before = openDescriptors();
    TcpSocket s;
    const auto t0 = steady_clock::now();
    const auto result = s.connect("127.0.0.1", full.port(), 200);
    if (result == TcpSocket::ConnectResult::Connected)
        GTEST_SKIP() << "this kernel accepted the handshake anyway";
    EXPECT_EQ(result, TcpSocket::ConnectResult::TimedOut);
    EXPECT_GE(steady_clock::now() - t0, milliseconds(200));
    EXPECT_LT(steady_clock::now() - t0, seconds(5));
    EXPECT_EQ(openDescriptors(), before);
}

class TcpSocketConnected : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(client_.connect("127.0.0.1", listener_.port(), 2000), TcpSocket::ConnectResult::Connected);
        peer_ = listener_.accept();
        ASSERT_GE(peer_, 0);
    }
    void TearDown() override {
        if (peer_ >= 0)
            ::close(peer_);
    }
    void peerSends(const Bytes& b) { ASSERT_EQ(::send(peer_, b.data(), b.size(), 0), ssize_t(b.size())); }

    Listener listener_;
    TcpSocket client_;
    int peer_ = -1;
};

TEST_F(TcpSocketConnected, BytesTravelBothWays) {
    // Any fixed bytes will do; the check is only that they arrive intact.
    const Bytes request{0, 1, 0, 0, 0, 6, 1, 3, 0, 0, 0, 2};
    ASSERT_TRUE(client_.send(request.data(), request.size()));
    Bytes seen(request.size());
    ASSERT_EQ(::recv(peer_, seen.data(), seen.size(), MSG_WAITALL), ssize_t(seen.size()));
    EXPECT_EQ(seen, request);

    peerSends({0, 1, 0, 0, 0, 7, 1, 3, 4, 0, 10, 0, 20});
    Bytes header(6);
    // The 13 bytes sent are taken in two exact reads of 6 and 7, so receiveAll must stop at the
    // count asked for.
    EXPECT_EQ(client_.receiveAll(header.data(), 6, 2000), 6);
    EXPECT_EQ(header, (Bytes{0, 1, 0, 0, 0, 7}));
    Bytes rest(7);
    EXPECT_EQ(client_.receiveAll(rest.data(), 7, 2000), 7);
    EXPECT_EQ(rest, (Bytes{1, 3, 4, 0, 10, 0, 20}));
}

TEST_F(TcpSocketConnected, ReceiveWithNothingWaitingReturnsZeroAfterItsTimeout) {
    Bytes b(6);
    const auto t0 = steady_clock::now();
    // Silence returns 0, not -1, and the socket stays open.
    EXPECT_EQ(client_.receive(b.data(), b.size(), 30), 0);
    EXPECT_GE(steady_clock::now() - t0, milliseconds(30));
    EXPECT_EQ(client_.receiveAll(b.data(), b.size(), 30), 0);
    EXPECT_TRUE(client_.isOpen());
}

TEST_F(TcpSocketConnected, ReceiveTakesWhatIsThereAndReceiveAllReportsAShortCount) {
    peerSends({1, 2, 3});
    std::this_thread::sleep_for(milliseconds(20));
    Bytes b(6);
    // receive returns the 3 bytes waiting even though 6 were asked for.
    EXPECT_EQ(client_.receive(b.data(), b.size(), 1000), 3);
    peerSends({4, 5});
    // Only 2 of the 6 requested bytes arrive, so receiveAll returns the short count when its 50 ms
    // run out.
    EXPECT_EQ(client_.receiveAll(b.data(), b.size(), 50), 2);
}

TEST_F(TcpSocketConnected, DiscardPendingDropsALateReply) {
    peerSends({9, 9, 9, 9});
    std::this_thread::sleep_for(milliseconds(20));
    // Returns how many bytes it dropped.
    EXPECT_EQ(client_.discardPending(), 4u);
    Bytes b(4);
    EXPECT_EQ(client_.receive(b.data(), b.size(), 10), 0);
}

TEST_F(TcpSocketConnected, PeerCloseIsReportedNotMistakenForATimeout) {
    ::close(peer_);
    peer_ = -1;
    Bytes b(6);
    // A closed peer gives -1 and sets peerClosed, unlike a time-out, which gives 0.
    EXPECT_EQ(client_.receive(b.data(), b.size(), 2000), -1);
    EXPECT_TRUE(client_.peerClosed());
}

TEST_F(TcpSocketConnected, InterruptFromAnotherThreadEndsABlockedReceive) {
    std::thread watchdog([this] {
        std::this_thread::sleep_for(milliseconds(50));
        client_.interrupt();
    });
    Bytes b(6);
    const auto t0 = steady_clock::now();
    // Interrupted after about 50 ms, the receive returns -1 long before its 20 s time-out.
    EXPECT_EQ(client_.receive(b.data(), b.size(), 20000), -1);
    EXPECT_LT(steady_clock::now() - t0, seconds(10));
    watchdog.join();
    // Closing twice is harmless; afterwards send fails and receive returns -1.
    client_.close();
    client_.close();
    EXPECT_FALSE(client_.isOpen());
    EXPECT_FALSE(client_.send(b.data(), b.size()));
    EXPECT_EQ(client_.receive(b.data(), b.size(), 10), -1);
}

}  // namespace
