/*
 * Acts as an RTU master over devsim's pseudo-terminal, serving slaves 1 and 2, and compares reply
 * frames byte for byte with frames built by rtu(). SetUp opens and configures the port. exchange()
 * writes a request and returns what one read collects, so the timeouts set before it decide where
 * a reply is cut off. Tests cover the ordinary and memory functions, silence for unaddressed,
 * damaged and broadcast frames, and injected faults. They also cover split and late replies and
 * the symbolic link the simulator can create. The simulator logs every received frame, whether it
 * was answered or not.
 */
#include "devsim_process.h"
#include "modbus_test_frames.h"
#include "platform/serial_port.h"

#include <gtest/gtest.h>

namespace {

using namespace devsim_test;

// "limit 200" ends the readable registers at 199. "0 100 200 -1" sets registers 0 to 2 to 100, 200
// and 0xFFFF. "text 10 AB" stores 'A','B' in register 10. "cal 5" sets calibration word 5.
const char kMap[] =
    "# a small instrument\n"
    "model W572\n"
    "limit 200\n"
    "0 100 200 -1\n"
    "text 10 AB\n"
    "cal 5 0x1234\n";

// devsim on a pseudo-terminal with two slaves; the test is the master, through SerialPort.
class DevsimRtu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.running()) << sim_.error();
        ASSERT_TRUE(port_.open(sim_.ptyPath())) << port_.lastError();
        ASSERT_TRUE(port_.configure(19200, SerialParity::None, 1));
        // A 50 ms pause between bytes ends a read, and 1000 ms bounds the wait for the first byte.
        timeouts(50, 1000);
    }
    void timeouts(std::uint32_t intervalMs, std::uint32_t constantMs) {
        // With the multiplier at 0 the total timeout does not grow with the buffer size.
        port_.setTimeouts({.readIntervalMs = intervalMs, .readTotalMultiplierMs = 0, .readTotalConstantMs = constantMs});
    }
    // Sends a request and reads what comes back (ended by a pause on the line).
    Bytes exchange(const Bytes& request) {
        EXPECT_EQ(port_.write(request.data(), request.size()), request.size());
        // Large enough for the 4096-byte memory block reply; the resize keeps only the bytes read.
        Bytes reply(8192);
        reply.resize(port_.read(reply.data(), reply.size()));
        return reply;
    }

    DevsimProcess sim_{DevsimProcess::Options().slave(1, kMap).slave(2, "model Other\n0 7\n")};
    SerialPort port_;
};

TEST_F(DevsimRtu, AnswersTheFunctionsOfTheInstruments) {
    // Five memory words: 0x0010, 0x0011, 0xABCD, 0x0013, 0x0014.
    ASSERT_TRUE(sim_.loadMemory(1, {0x00, 0x10, 0x00, 0x11, 0xAB, 0xCD, 0x00, 0x13, 0x00, 0x14}));
    struct Case {
        const char* what;
        Bytes request;
        Bytes reply;
    };
    // In the 114 cases the request carries a 4-byte start word and a 4-byte count. The reply
    // echoes the count before the data, so start 1 and count 3 return 0x0011, 0xABCD and 0x0013.
    // Start 4 with count 2 runs past the fifth word. Exceptions set 0x80 on the function, so 3
    // becomes 0x83 and 114 becomes 0xF2.
    const Case cases[] = {
        {"3 read", rtu({1, 3, 0, 0, 0, 3}), rtu({1, 3, 6, 0, 100, 0, 200, 0xFF, 0xFF})},
        {"3 text", rtu({1, 3, 0, 10, 0, 1}), rtu({1, 3, 2, 'A', 'B'})},
        {"3 other slave", rtu({2, 3, 0, 0, 0, 1}), rtu({2, 3, 2, 0, 7})},
        {"6 write", rtu({1, 6, 0, 5, 0x12, 0x34}), rtu({1, 6, 0, 5, 0x12, 0x34})},
        {"112 read calibration", rtu({1, 112, 0, 5, 0, 0}), rtu({1, 112, 0x12, 0x34})},
        {"113 write calibration", rtu({1, 113, 0, 9, 0xFF, 0xFE}), rtu({1, 113, 0, 9, 0xFF, 0xFE})},
        {"114 memory block", rtu({1, 114, 0, 0, 0, 1, 0, 0, 0, 3}), rtu({1, 114, 0, 0, 0, 3, 0, 0x11, 0xAB, 0xCD, 0, 0x13})},
        {"3 past the limit", rtu({1, 3, 0, 199, 0, 2}), rtu({1, 0x83, 2})},
        {"114 past the memory", rtu({1, 114, 0, 0, 0, 4, 0, 0, 0, 2}), rtu({1, 0xF2, 2})},
        {"unknown function", rtu({1, 65, 0, 0, 0, 0}), rtu({1, 0xC1, 1})},
    };
    // Order matters: the 6 and 113 writes are checked afterwards through the control channel.
    for (const Case& c : cases)
        EXPECT_EQ(exchange(c.request), c.reply) << c.what;
    EXPECT_EQ(sim_.registers(1, 5), (std::vector<std::uint16_t>{0x1234}));
    EXPECT_EQ(sim_.calibration(1, 9), 0xFFFE);
    // Exception replies count too: one logged request per case.
    EXPECT_EQ(sim_.requests().size(), std::size(cases));
    EXPECT_EQ(sim_.requests().front(), cases[0].request);
}

TEST_F(DevsimRtu, MemoryBlockOfTheLoggerDownloadArrivesWhole) {
    Bytes image;
    // Each word holds its own index, high byte first.
    for (int word = 0; word < 4096; ++word)
        image.insert(image.end(), {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)});
    ASSERT_TRUE(sim_.loadMemory(1, image));
    // Start 0x800 (2048) with count 0x800 covers the second half, 4096 data bytes in one frame.
    const Bytes reply = exchange(rtu({1, 114, 0, 0, 0x08, 0x00, 0, 0, 0x08, 0x00}));
    Bytes expected{1, 114, 0, 0, 0x08, 0x00};
    // Byte 4096 is word 2048, where the requested block begins.
    expected.insert(expected.end(), image.begin() + 4096, image.end());
    EXPECT_EQ(reply, rtu(expected));
}

TEST_F(DevsimRtu, StaysSilentForOtherSlavesDamagedRequestsAndBroadcasts) {
    // The total wait drops to 200 ms so each expected silence ends quickly.
    timeouts(50, 200);
    Bytes damaged = rtu({1, 3, 0, 0, 0, 1});
    // Flipping a bit of the CRC's high byte makes the frame fail its check.
    damaged.back() ^= 1;
    EXPECT_TRUE(exchange(rtu({9, 3, 0, 0, 0, 1})).empty());
    EXPECT_TRUE(exchange(damaged).empty());
    // Address 0 is a broadcast: the write reaches both slaves and no reply is sent.
    EXPECT_TRUE(exchange(rtu({0, 6, 0, 1, 0, 42})).empty());
    EXPECT_EQ(sim_.registers(1, 1), (std::vector<std::uint16_t>{42}));
    EXPECT_EQ(sim_.registers(2, 1), (std::vector<std::uint16_t>{42}));
    // Unanswered frames are logged as well, damaged one included.
    EXPECT_EQ(sim_.requests(), (std::vector<Bytes>{rtu({9, 3, 0, 0, 0, 1}), damaged, rtu({0, 6, 0, 1, 0, 42})}));
}

TEST_F(DevsimRtu, FaultsChangeTheReplyAsTheySay) {
    const Bytes request = rtu({1, 3, 0, 0, 0, 2});
    // Registers 0 and 1 as the map gives them: 100 and 200.
    const Bytes good = rtu({1, 3, 4, 0, 100, 0, 200});
    Bytes badCrc = good;
    badCrc.back() ^= 0xFF;
    struct Case {
        const char* fault;
        Bytes reply;
    };
    // "extra N" reads N more registers, here register 2 = 0xFFFF. "wrongcount" alters only the
    // byte count, to 6 by default or 4 - 4 = 0. A bare "wrongslave" answered as slave 2.
    const Case cases[] = {
        {"silence", {}},
        {"badcrc", badCrc},
        {"wrongslave", rtu({2, 3, 4, 0, 100, 0, 200})},
        {"wrongslave 7", rtu({7, 3, 4, 0, 100, 0, 200})},
        {"exception 4", rtu({1, 0x83, 4})},
        {"wrongcount", rtu({1, 3, 6, 0, 100, 0, 200})},
        {"wrongcount -4", rtu({1, 3, 0, 0, 100, 0, 200})},
        {"extra 1", rtu({1, 3, 6, 0, 100, 0, 200, 0xFF, 0xFF})},
        {"echo", concat(request, good)},
    };
    for (const Case& c : cases) {
        // Clearing first keeps each case's fault from combining with the one before.
        ASSERT_TRUE(sim_.clearFaults(1));
        ASSERT_TRUE(sim_.fault(1, c.fault)) << c.fault;
        EXPECT_EQ(exchange(request), c.reply) << c.fault;
    }
    ASSERT_TRUE(sim_.clearFaults(1));
    EXPECT_EQ(exchange(request), good);
    // An unknown fault, "exception" without a code and a non-numeric delay are all refused.
    EXPECT_FALSE(sim_.fault(1, "nonsense"));
    EXPECT_FALSE(sim_.fault(1, "exception"));
    EXPECT_FALSE(sim_.fault(1, "delay x"));
}

TEST_F(DevsimRtu, ByteByByteReplyComesInPieces) {
    ASSERT_TRUE(sim_.fault(1, "gap 60"));
    // The 20 ms interval is shorter than the pauses "gap 60" puts inside the reply, so the first
    // read stops early.
    timeouts(20, 2000);
    const Bytes request = rtu({1, 3, 0, 0, 0, 2});
    const Bytes first = exchange(request);
    EXPECT_LT(first.size(), 9u) << "a 20 ms interval ends the read inside the reply";
    // A 200 ms interval outlasts the gaps, so one read collects the remainder of the 9-byte reply.
    timeouts(200, 3000);
    Bytes rest(600);
    rest.resize(port_.read(rest.data(), rest.size()));
    EXPECT_EQ(concat(first, rest), rtu({1, 3, 4, 0, 100, 0, 200}));
}

TEST_F(DevsimRtu, LateReplyMissesAShortReadAndArrivesAfterwards) {
    ASSERT_TRUE(sim_.fault(1, "delay 400"));
    // The 50 ms total expires well before the 400 ms delay.
    timeouts(20, 50);
    EXPECT_TRUE(exchange(rtu({1, 3, 0, 0, 0, 1})).empty());
    timeouts(100, 3000);
    Bytes late(600);
    late.resize(port_.read(late.data(), late.size()));
    EXPECT_EQ(late, rtu({1, 3, 2, 0, 100}));
}

TEST_F(DevsimRtu, AnswersOnlyFromTheNthRequestOn) {
    // The first two requests go unanswered and the third and later ones are answered; requestCount
    // counts all four.
    ASSERT_TRUE(sim_.fault(1, "nth 3"));
    timeouts(50, 150);
    const Bytes request = rtu({1, 3, 0, 2, 0, 1});
    EXPECT_TRUE(exchange(request).empty());
    EXPECT_TRUE(exchange(request).empty());
    EXPECT_EQ(exchange(request), rtu({1, 3, 2, 0xFF, 0xFF}));
    EXPECT_EQ(exchange(request), rtu({1, 3, 2, 0xFF, 0xFF})) << "answered again once the Nth came";
    EXPECT_EQ(sim_.requestCount(1), 4u);
}

TEST_F(DevsimRtu, LinkNamesTheLine) {
    // The process id keeps the link name apart from concurrent runs.
    const std::string link = ::testing::TempDir() + "devsim-link-" + std::to_string(::getpid());
    {
        DevsimProcess linked(DevsimProcess::Options().link(link));
        ASSERT_TRUE(linked.running()) << linked.error();
        SerialPort port;
        ASSERT_TRUE(port.open(link));
        port.setTimeouts({.readIntervalMs = 50, .readTotalMultiplierMs = 0, .readTotalConstantMs = 1000});
        const Bytes request = rtu({1, 3, 0, 0, 0, 1});
        port.write(request.data(), request.size());
        Bytes reply(7);
        // One register comes back as 7 bytes: slave, function, count, two data bytes and the two
        // CRC bytes.
        EXPECT_EQ(port.read(reply.data(), reply.size()), 7u);
    }
    // Checked after the inner scope has destroyed the simulator.
    EXPECT_NE(::access(link.c_str(), F_OK), 0) << "the link goes with the simulator";
}

}  // namespace
