/*
 * Acts as a Modbus TCP client of devsim on loopback, building MBAP frames with mbap() and
 * comparing the replies byte for byte. exchange() collects everything that arrives until a 150 ms
 * pause, so several replies, or none, can come back from one request. Faults are set per slave
 * through the control channel and cleared before each case. One test times the queue fault across
 * two connections. Another shows a simulator with both transports serving one set of slaves.
 */
#include "devsim_process.h"
#include "modbus_test_frames.h"
#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace devsim_test;

// devsim on 127.0.0.1; the test is the client, through TcpSocket.
class DevsimTcp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.running()) << sim_.error();
        // A port of 0 would mean no listener, so the connect below would be meaningless.
        ASSERT_NE(sim_.tcpPort(), 0);
        ASSERT_EQ(socket_.connect("127.0.0.1", sim_.tcpPort(), 2000), TcpSocket::ConnectResult::Connected);
    }
    // Sends a request and collects what comes back until a 150 ms pause.
    Bytes exchange(const Bytes& request) {
        EXPECT_TRUE(socket_.send(request.data(), request.size()));
        Bytes reply;
        std::uint8_t chunk[1024];
        // Stops on the first receive returning 0 or less, whether from the timeout or a closed
        // peer.
        for (long n; (n = socket_.receive(chunk, sizeof chunk, 150)) > 0;)
            reply.insert(reply.end(), chunk, chunk + n);
        return reply;
    }

    // Registers 0 to 2 of slave 1 hold 10, 20 and 30.
    DevsimProcess sim_{DevsimProcess::Options().tcpOnly().slave(1, "0 10 20 30\n")};
    TcpSocket socket_;
};

TEST_F(DevsimTcp, EchoesTheTransactionIdAndServesEveryFunction) {
    EXPECT_EQ(exchange(mbap(0x1234, {1, 3, 0, 0, 0, 2})), mbap(0x1234, {1, 3, 4, 0, 10, 0, 20}));
    // The write to register 2 is read back by the next request as 99.
    EXPECT_EQ(exchange(mbap(0xFFFF, {1, 6, 0, 2, 0, 99})), mbap(0xFFFF, {1, 6, 0, 2, 0, 99}));
    EXPECT_EQ(exchange(mbap(7, {1, 3, 0, 2, 0, 1})), mbap(7, {1, 3, 2, 0, 99}));
    // Exception code 11 for a unit the simulator does not have.
    EXPECT_EQ(exchange(mbap(8, {9, 3, 0, 0, 0, 1})), mbap(8, {9, 0x83, 11})) << "no such unit behind the gateway";
    // Two requests in one segment get two replies.
    EXPECT_EQ(exchange(concat(mbap(1, {1, 3, 0, 0, 0, 1}), mbap(2, {1, 3, 0, 1, 0, 1}))),
              concat(mbap(1, {1, 3, 2, 0, 10}), mbap(2, {1, 3, 2, 0, 20})));
    // The log keeps the whole MBAP frame, header included.
    EXPECT_EQ(sim_.requests().front(), mbap(0x1234, {1, 3, 0, 0, 0, 2}));
}

TEST_F(DevsimTcp, FaultsOfTheTcpSide) {
    const Bytes request = mbap(5, {1, 3, 0, 0, 0, 1});
    struct Case {
        const char* fault;
        Bytes reply;
    };
    Bytes longer = mbap(5, {1, 3, 2, 0, 10});
    // Byte 5 is the low byte of the length field, so the header claims one byte more than follows.
    longer[5] += 1;
    Bytes otherProtocol = mbap(5, {1, 3, 2, 0, 10});
    // Byte 3 is the low byte of the protocol identifier, normally 0.
    otherProtocol[3] = 7;
    const Case cases[] = {
        {"wrongtid", mbap(6, {1, 3, 2, 0, 10})},
        {"stale", concat(mbap(4, {1, 3, 2, 0, 10}), mbap(5, {1, 3, 2, 0, 10}))},
        {"badlength", longer},
        {"protocol 7", otherProtocol},
        {"extra 2", mbap(5, {1, 3, 6, 0, 10, 0, 20, 0, 30})},
        {"exception 2", mbap(5, {1, 0x83, 2})},
        {"wrongslave 3", mbap(5, {3, 3, 2, 0, 10})},
        {"silence", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sim_.clearFaults(1));
        ASSERT_TRUE(sim_.fault(1, c.fault)) << c.fault;
        EXPECT_EQ(exchange(request), c.reply) << c.fault;
    }
}

TEST_F(DevsimTcp, CloseFaultHangsUpInsteadOfReplying) {
    ASSERT_TRUE(sim_.fault(1, "close"));
    const Bytes request = mbap(1, {1, 3, 0, 0, 0, 1});
    ASSERT_TRUE(socket_.send(request.data(), request.size()));
    Bytes b(16);
    // -1 with peerClosed set shows the connection was closed rather than a timeout.
    EXPECT_EQ(socket_.receive(b.data(), b.size(), 3000), -1);
    EXPECT_TRUE(socket_.peerClosed());
    ASSERT_TRUE(sim_.clearFaults(1));
    // The closed socket is reconnected once the fault is cleared.
    ASSERT_EQ(socket_.connect("127.0.0.1", sim_.tcpPort(), 2000), TcpSocket::ConnectResult::Connected);
    EXPECT_EQ(exchange(request), mbap(1, {1, 3, 2, 0, 10}));
}

TEST_F(DevsimTcp, QueueFaultServesOneRequestAtATimeAcrossConnections) {
    // Three requests come at once, two on this connection and one on another: each is answered a
    // whole service time after the one before it, in the order they came.
    constexpr int serviceMs = 80;
    ASSERT_TRUE(sim_.fault(1, "queue " + std::to_string(serviceMs)));
    TcpSocket other;
    ASSERT_EQ(other.connect("127.0.0.1", sim_.tcpPort(), 2000), TcpSocket::ConnectResult::Connected);
    const Bytes first = concat(mbap(1, {1, 3, 0, 0, 0, 1}), mbap(2, {1, 3, 0, 1, 0, 1}));
    const Bytes third = mbap(3, {1, 3, 0, 2, 0, 1});
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(socket_.send(first.data(), first.size()));
    // Both first requests are logged before the other connection sends, fixing the arrival order
    // the timings rely on.
    ASSERT_TRUE(sim_.waitForRequests(2).size() == 2);
    ASSERT_TRUE(other.send(third.data(), third.size()));
    const auto replyAfter = [&sent](TcpSocket& socket, const Bytes& expected) {
        Bytes reply(expected.size());
        EXPECT_EQ(socket.receiveAll(reply.data(), reply.size(), 2000), static_cast<long>(reply.size()));
        EXPECT_EQ(reply, expected);
        // Milliseconds measured from just before the first send, so each reply's lower bound
        // accumulates one service time.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
    };
    EXPECT_GE(replyAfter(socket_, mbap(1, {1, 3, 2, 0, 10})), serviceMs);
    EXPECT_GE(replyAfter(socket_, mbap(2, {1, 3, 2, 0, 20})), 2 * serviceMs);
    EXPECT_GE(replyAfter(other, mbap(3, {1, 3, 2, 0, 30})), 3 * serviceMs);
    ASSERT_TRUE(sim_.fault(1, "queue 0"));  // off: answered at once again
    EXPECT_EQ(exchange(third), mbap(3, {1, 3, 2, 0, 30}));
}

TEST(DevsimBothTransports, ShareTheSlaves) {
    // withTcp keeps the pseudo-terminal and adds a TCP listener.
    DevsimProcess sim(DevsimProcess::Options().withTcp().slave(4, "100 1\n"));
    ASSERT_TRUE(sim.running()) << sim.error();
    EXPECT_FALSE(sim.ptyPath().empty());
    TcpSocket socket;
    ASSERT_EQ(socket.connect("127.0.0.1", sim.tcpPort(), 2000), TcpSocket::ConnectResult::Connected);
    const Bytes write = mbap(1, {4, 6, 0, 100, 0, 2});
    ASSERT_TRUE(socket.send(write.data(), write.size()));
    Bytes reply(12);
    EXPECT_EQ(socket.receiveAll(reply.data(), reply.size(), 2000), 12);
    EXPECT_EQ(sim.registers(4, 100), (std::vector<std::uint16_t>{2}));
    // The log holds both directions, the reply as the second entry; a function 6 reply echoes the
    // request, so its bytes equal the write.
    const auto log = sim.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].transport, "tcp");
    EXPECT_TRUE(log[0].request);
    EXPECT_FALSE(log[1].request);
    EXPECT_EQ(log[1].bytes, write);
}

}  // namespace
