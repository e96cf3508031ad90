// The Modbus TCP client and its connection manager against the instrument simulator on 127.0.0.1.

#include "devsim_process.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbustcp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = DevsimProcess::Bytes;

constexpr int kUnit = 17;
constexpr int16_t kGuard = 0x5A5A;
constexpr int16_t kUntouched = 0x7777;

size_t OpenDescriptors()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

class ModbusTcp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim_.running()) << sim_.error();
        port_ = std::to_string(sim_.tcpPort());
    }
    void TearDown() override { CloseTcpLink(); }

    T_tag Tag(int start, int count) const
    {
        T_tag tag;
        tag.Start = start;
        tag.Count = count;
        tag.Function = 3;
        tag.Slave = kUnit;
        return tag;
    }

    DevsimProcess sim_{DevsimProcess::Options().tcpOnly().slave(kUnit, "100 11 22 33 44\n")};
    std::string port_;
};

TEST_F(ModbusTcp, FirstRequestBytesAndTheNextIdentifier)
{
    CModBusTCP client;
    ASSERT_EQ(client.Connect("127.0.0.1", port_, "3000"), 0);
    int16_t words[3] = {0, 0, kGuard};
    EXPECT_EQ(client.Request(words, Tag(100, 2)), 0);
    EXPECT_EQ(client.Request(words, Tag(100, 2)), 0);
    const std::vector<Bytes> requests = sim_.waitForRequests(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x11, 0x03, 0x00, 0x64, 0x00, 0x02}));
    EXPECT_EQ(requests[1][0], 0x00);
    EXPECT_EQ(requests[1][1], 0x02);
    EXPECT_EQ(words[0], 11);
    EXPECT_EQ(words[1], 22);
    EXPECT_EQ(words[2], kGuard);
}

struct ReplyCase {
    const char* name;
    const char* fault;
    int result;
    size_t requests;  // attempts on the wire
};

TEST_F(ModbusTcp, RepliesThatFailAndRepliesThatPass)
{
    const ReplyCase cases[] = {
        {"length field 0", "badlength -7", -1, 4},
        {"length field 1", "badlength -6", -1, 4},
        {"length field 3", "badlength -4", -1, 4},
        {"exception reply", "exception 2", -1, 4},
        {"every reply for another transaction", "wrongtid", -1, 4},
        {"length field one register short", "badlength -2", -1, 4},
        {"length field one register long", "badlength 2", -1, 4},
        {"byte count off the registers asked", "wrongcount 2", -1, 4},
        {"more registers than asked", "extra 2", -1, 4},
        {"input registers answering a holding-register read", "function 4", -1, 4},
        {"reply from another unit", "wrongslave 18", -1, 4},
        {"reply of another protocol", "protocol 1", -1, 4},
        {"stale reply in front of the right one", "stale", 0, 1},
        {"gateway answering with unit 0", "wrongslave 0", 0, 1},
        {"gateway answering with unit 255", "wrongslave 255", 0, 1},
    };
    CModBusTCP client;
    ASSERT_EQ(client.Connect("127.0.0.1", port_, "3000"), 0);
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sim_.clearFaults(kUnit));
        ASSERT_TRUE(sim_.fault(kUnit, c.fault));
        sim_.clearLog();
        int16_t words[3] = {kUntouched, kUntouched, kGuard};
        EXPECT_EQ(client.Request(words, Tag(100, 2)), c.result);
        EXPECT_EQ(sim_.requests().size(), c.requests);
        EXPECT_EQ(words[2], kGuard);
        if (c.result == 0) {
            EXPECT_EQ(words[0], 11);
            EXPECT_EQ(words[1], 22);
        } else {
            EXPECT_EQ(words[0], kUntouched);
        }
    }
}

TEST_F(ModbusTcp, InstrumentAnsweringWithinTheAttemptsSpanIsRead)
{
    // Four attempts of 10 ms read of what waits, send, 30 ms pause, 10 ms receive: a reply to the
    // first attempt is read up to about 190 ms after it was sent. Each case's registers differ, so
    // a late reply left over from the case before, carrying its values, cannot pass for an answer.
    CModBusTCP client;
    ASSERT_EQ(client.Connect("127.0.0.1", port_, "3000"), 0);
    for (const int delayMs : {0, 35, 45, 60, 80, 120, 150}) {
        SCOPED_TRACE(testing::Message() << "reply " << delayMs << " ms late");
        ASSERT_TRUE(sim_.setRegisters(kUnit, 100, {delayMs + 1, -delayMs}));
        ASSERT_TRUE(sim_.fault(kUnit, "delay " + std::to_string(delayMs)));
        int16_t words[3] = {kUntouched, kUntouched, kGuard};
        EXPECT_EQ(client.Request(words, Tag(100, 2)), 0);
        EXPECT_EQ(words[0], delayMs + 1);
        EXPECT_EQ(words[1], -delayMs);
        EXPECT_EQ(words[2], kGuard);
    }
}

TEST_F(ModbusTcp, LateRepliesToAnEarlierRequestDoNotAnswerTheNext)
{
    CModBusTCP client;
    ASSERT_EQ(client.Connect("127.0.0.1", port_, "3000"), 0);
    ASSERT_TRUE(sim_.fault(kUnit, "delay 120"));
    int16_t words[2] = {};
    ASSERT_EQ(client.Request(words, Tag(100, 2)), 0);
    EXPECT_EQ(words[1], 22);
    // The first request's later attempts are still answered, with its values, while the next
    // request waits for its own late reply.
    ASSERT_GE(sim_.waitForRequests(2).size(), 2u);
    ASSERT_TRUE(sim_.setRegisters(kUnit, 100, {55, 66}));
    ASSERT_TRUE(sim_.fault(kUnit, "delay 60"));
    EXPECT_EQ(client.Request(words, Tag(100, 2)), 0);
    EXPECT_EQ(words[0], 55);
    EXPECT_EQ(words[1], 66);
}

TEST_F(ModbusTcp, GatewayServingOneRequestAtATimeIsReadOnEveryRequest)
{
    // A gateway answers every attempt in turn, so the replies to a request's later attempts are
    // still due when the next request is made. Each request reads other registers, set anew just
    // before it: a reply left over from an earlier request cannot pass for its answer.
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port_, "3000"));
    for (const int serviceMs : {0, 60, 100, 150}) {
        SCOPED_TRACE(testing::Message() << "each request served " << serviceMs << " ms");
        ASSERT_TRUE(sim_.fault(kUnit, "queue " + std::to_string(serviceMs)));
        for (int request = 0; request < 5; ++request) {
            SCOPED_TRACE(testing::Message() << "request " << request);
            // The last one on a link closed and opened again, as the channel search leaves it: the
            // gateway still serves what the closed connection had sent.
            if (request == 4) {
                ASSERT_TRUE(OpenTcpLink("127.0.0.1", port_, "3000"));
            }
            const int start = 100 + 2 * request;
            const int value = serviceMs * 10 + request;
            ASSERT_TRUE(sim_.setRegisters(kUnit, start, {value, -value}));
            int16_t words[3] = {kUntouched, kUntouched, kGuard};
            EXPECT_TRUE(g_TcpLink->Request(kUnit, 3, words, 2, static_cast<int16_t>(start)));
            EXPECT_EQ(words[0], value);
            EXPECT_EQ(words[1], -value);
            EXPECT_EQ(words[2], kGuard);
        }
    }
}

// A gateway that serves one request at a time, on a peer of its own: each read takes registers set
// anew just before it, so that a reply to another request cannot pass for its answer.
class OneAtATimeGateway {
public:
    explicit OneAtATimeGateway(int serviceMs)
    {
        if (sim_.running() && OpenTcpLink("127.0.0.1", std::to_string(sim_.tcpPort()), "3000"))
            ready_ = sim_.fault(kUnit, "queue " + std::to_string(serviceMs));
    }
    ~OneAtATimeGateway() { CloseTcpLink(); }

    bool Ready() const { return ready_; }
    DevsimProcess& Sim() { return sim_; }

    // One read through the link's manager; true when it was answered with its own values.
    bool Read()
    {
        const int start = 100 + 2 * (request_ % 50);
        const int value = 1000 + request_++;
        if (!sim_.setRegisters(kUnit, start, {value, -value}))
            return false;
        int16_t words[3] = {kUntouched, kUntouched, kGuard};
        const bool answered = g_TcpLink->Request(kUnit, 3, words, 2, static_cast<int16_t>(start));
        EXPECT_EQ(words[2], kGuard);
        if (answered) {
            EXPECT_EQ(words[0], value);
            EXPECT_EQ(words[1], -value);
        }
        return answered && words[0] == value && words[1] == -value;
    }

private:
    DevsimProcess sim_{DevsimProcess::Options().tcpOnly().slave(kUnit)};
    bool ready_ = false;
    int request_ = 0;
};

// A gateway that serves one request at a time falls behind: a reply is lost, or the gateway is silent
// or slower than the window for a while. Each case has a peer of its own, so nothing is known of it
// beforehand; the link reads it a few times first unless the fault meets the link's first request.
struct FallingBehind {
    const char* Name;
    int ServiceMs;
    bool MeetsFirstRequest;
    const char* Fault;
    int RequestsHit;       // made while the fault is on
    const char* FaultEnd;  // then switched on: the gateway answers within the window again
};

TEST(ModbusTcpGateway, FellBehindAndIsReadAgainWithinAFewRequests)
{
    const FallingBehind cases[] = {
        {"one reply lost", 100, false, "nth 2", 0, nullptr},
        {"one reply lost", 150, false, "nth 2", 0, nullptr},
        {"one reply lost", 190, false, "nth 2", 0, nullptr},
        {"the first request's reply lost", 150, true, "nth 2", 0, nullptr},
        {"the first request's reply lost", 190, true, "nth 2", 0, nullptr},
        {"a silent spell", 120, false, "silence", 2, "silence off"},
        {"a spell slower than the window", 150, false, "queue 400", 2, "queue 150"},
    };
    std::vector<std::unique_ptr<OneAtATimeGateway>> peers;  // kept, so that no two cases share a port
    for (const FallingBehind& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << ", each request served " << c.ServiceMs << " ms");
        peers.push_back(std::make_unique<OneAtATimeGateway>(c.ServiceMs));
        OneAtATimeGateway& gateway = *peers.back();
        ASSERT_TRUE(gateway.Ready()) << gateway.Sim().error();
        if (!c.MeetsFirstRequest) {
            EXPECT_TRUE(gateway.Read());
            EXPECT_TRUE(gateway.Read());
        }
        ASSERT_TRUE(gateway.Sim().fault(kUnit, c.Fault));
        for (int i = 0; i < c.RequestsHit; ++i)
            gateway.Read();
        if (c.FaultEnd) {
            ASSERT_TRUE(gateway.Sim().fault(kUnit, c.FaultEnd));
        }
        int failed = 0;
        while (!gateway.Read() && ++failed < 3) {
        }
        EXPECT_LT(failed, 3) << "not read again";
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(gateway.Read()) << "request " << i << " after reading again";
        CloseTcpLink();
    }
}

TEST(ModbusTcpGateway, OnceItsPaceIsKnownEachRequestGoesOutOnce)
{
    // A later copy of a request would wait in the gateway's line behind the first and could answer
    // the request no sooner: it would only hold up the requests after it.
    for (const int serviceMs : {100, 150}) {
        SCOPED_TRACE(testing::Message() << "each request served " << serviceMs << " ms");
        OneAtATimeGateway gateway(serviceMs);
        ASSERT_TRUE(gateway.Ready()) << gateway.Sim().error();
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(gateway.Read()) << "request " << i << " while the pace is learnt";
        gateway.Sim().clearLog();
        constexpr size_t reads = 5;
        for (size_t i = 0; i < reads; ++i)
            EXPECT_TRUE(gateway.Read()) << "request " << i;
        EXPECT_EQ(gateway.Sim().requests().size(), reads);
    }
}

TEST_F(ModbusTcp, APeerAnsweringLateInParallelStillGetsTheCopyThatAnswersALostReply)
{
    // A peer that serves requests side by side answers each the same time after it came: a later
    // copy of a request whose reply is lost answers it within the request's window.
    CModBusTCP client;
    ASSERT_EQ(client.Connect("127.0.0.1", port_, "3000"), 0);
    for (const int delayMs : {60, 100, 120}) {
        SCOPED_TRACE(testing::Message() << "replies " << delayMs << " ms late");
        ASSERT_TRUE(sim_.fault(kUnit, "delay " + std::to_string(delayMs)));
        int16_t words[3] = {kUntouched, kUntouched, kGuard};
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(client.Request(words, Tag(100, 2)), 0);
        ASSERT_TRUE(sim_.setRegisters(kUnit, 100, {delayMs, -delayMs}));
        ASSERT_TRUE(sim_.fault(kUnit, "nth 2"));
        EXPECT_EQ(client.Request(words, Tag(100, 2)), 0);
        EXPECT_EQ(words[0], delayMs);
        EXPECT_EQ(words[1], -delayMs);
        EXPECT_EQ(words[2], kGuard);
    }
}

TEST_F(ModbusTcp, SilentPeerFailsARequestWithoutWaitingForRepliesStillDue)
{
    // Silent from the start, and silent after answering late with replies of later attempts still
    // due: two series of four attempts each time, the connection renewed in between, and no wait
    // near the 3000 ms time-out.
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port_, "3000"));
    for (const bool answeredFirst : {false, true}) {
        SCOPED_TRACE(answeredFirst ? "after a late answer" : "silent from the start");
        ASSERT_TRUE(sim_.clearFaults(kUnit));
        int16_t words[2] = {};
        if (answeredFirst) {
            ASSERT_TRUE(sim_.fault(kUnit, "queue 150"));
            ASSERT_TRUE(g_TcpLink->Request(kUnit, 3, words, 2, 100));
        }
        ASSERT_TRUE(sim_.fault(kUnit, "silence"));
        sim_.clearLog();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(g_TcpLink->Request(kUnit, 3, words, 2, 100));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
        EXPECT_EQ(sim_.requests().size(), 8u);
        EXPECT_TRUE(IsTcpConnected());
    }
}

TEST_F(ModbusTcp, ManagerRenewsTheConnectionAfterAFailedSeries)
{
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port_, "3000"));
    EXPECT_EQ(g_LinkKind, LinkModbusTcp);
    ASSERT_TRUE(sim_.fault(kUnit, "exception 2"));
    sim_.clearLog();
    int16_t words[2] = {};
    EXPECT_FALSE(g_TcpLink->Request(kUnit, 3, words, 2, 100));
    EXPECT_EQ(sim_.requests().size(), 8u);  // two series of four
    EXPECT_TRUE(IsTcpConnected());          // renewed once more after the second series

    ASSERT_TRUE(sim_.clearFaults(kUnit));
    EXPECT_TRUE(g_TcpLink->Request(kUnit, 3, words, 2, 100));
    EXPECT_EQ(words[1], 22);
}

TEST_F(ModbusTcp, StoppedServerFailsWithoutASecondSeries)
{
    // The simulator is stopped under its helper, whose later commands then meet a closed pipe.
    // It goes away with replies to a late answered request's later attempts still due: the closed
    // connection ends the wait for them at once.
    std::signal(SIGPIPE, SIG_IGN);
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port_, "300"));
    ASSERT_TRUE(sim_.fault(kUnit, "queue 150"));
    int16_t words[2] = {};
    ASSERT_TRUE(g_TcpLink->Request(kUnit, 3, words, 2, 100));
    ASSERT_TRUE(sim_.commandOk("quit"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(g_TcpLink->Request(kUnit, 3, words, 2, 100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_FALSE(IsTcpConnected());  // the reconnection was refused: no second series
    EXPECT_FALSE(g_TcpLink->Request(kUnit, 3, words, 2, 100));
}

TEST_F(ModbusTcp, ConnectsOverAnOpenConnectionLeaveNoDescriptorBehind)
{
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", port_, "3000"));
    const size_t before = OpenDescriptors();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", port_, "3000"));
        ASSERT_TRUE(g_TcpLink->Connect());
    }
    EXPECT_EQ(OpenDescriptors(), before);
    g_TcpLink->SetSlave(kUnit);
    EXPECT_EQ(g_TcpLink->ReadRegister(103), 44);
    CloseTcpLink();
    EXPECT_EQ(OpenDescriptors(), before - 1);
    EXPECT_FALSE(DDM_IfDriverExist());
}

}  // namespace
