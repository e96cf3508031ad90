// The serial Modbus RTU master against the instrument simulator on a pseudo-terminal.

#include "devsim_process.h"
#include "main/device/cancel_flag.h"
#include "main/device/gerenciador_conexoes_seriais.h"
#include "main/device/modbus.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = DevsimProcess::Bytes;

// The simulator serves slave 4, and the catalog maps COM 3 to its pseudo-terminal.
constexpr int kSlave = 4;
constexpr int kCom = 3;
// Placed right after the destination words, so a reply stored past its count shows up as a changed
// guard.
constexpr int16_t kGuard = 0x5A5A;
// Fills the destination before each transaction, so words left unwritten stay recognisable.
constexpr int16_t kUntouched = 0x7777;

// Registers 0..2 and calibration word 5 of the simulated slave, and its acquisition memory.
const char* const kMap = "0 0x1234 0xABCD 7\ncal 5 0x0BCD\ntext 20 ABC\n";
// Memory word i holds i.
Bytes Memory(int words)
{
    // Two bytes per word, high byte first, so word i reads back as i; for example, word 2048 is
    // 2048.
    Bytes image;
    for (int i = 0; i < words; ++i) {
        image.push_back(static_cast<uint8_t>(i >> 8));
        image.push_back(static_cast<uint8_t>(i));
    }
    return image;
}

class RtuMaster : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A single simulator serves the whole suite; it is created after the temporary home and
        // deleted before it.
        home_ = new TempHome;
        sim_ = new DevsimProcess(DevsimProcess::Options().slave(kSlave, kMap).memory(Memory(4096)));
    }
    static void TearDownTestSuite()
    {
        delete sim_;
        delete home_;
    }

    void SetUp() override
    {
        ASSERT_TRUE(sim_->running()) << sim_->error();
        // Each test reopens the link through the catalog, at 19200 baud with a 50 timeout.
        ASSERT_TRUE(PortCatalog().assign(kCom, sim_->ptyPath()));
        g_Parity = 0;
        g_StopBits = 0;
        g_TimeoutMs = 50;
        // One test sets the cancel flag, so every test starts with it cleared.
        g_CancelFlag = false;
        ASSERT_TRUE(OpenSerialLink(kCom, 19200));
        // Faults and the request log are cleared once the link is open, so nothing from an earlier
        // test or from opening carries over.
        sim_->clearFaults(kSlave);
        sim_->clearLog();
    }
    void TearDown() override
    {
        CloseSerialLink();
        g_CancelFlag = false;
    }

    // One transaction of g_Request into a destination of count words followed by a guard word.
    int Transact(int16_t function, uint32_t start, uint32_t count, int16_t value, bool write)
    {
        // count + 1 words, all kUntouched except the guard at index count; a write with count 0
        // has only the guard.
        buffer_.assign(count + 1, kUntouched);
        buffer_[count] = kGuard;
        g_Request.Slave = kSlave;
        g_Request.Function = function;
        g_Request.Start = start;
        g_Request.Count = count;
        g_Request.Value = value;
        // Reads store here; writes send Value and are routed to WriteWords.
        g_Request.Destination = buffer_.data();
        return write ? WriteWords() : ReadWords();
    }

    static TempHome* home_;
    static DevsimProcess* sim_;
    std::vector<int16_t> buffer_;
};

TempHome* RtuMaster::home_ = nullptr;
DevsimProcess* RtuMaster::sim_ = nullptr;

// One row per reply check: the simulator faults to set, the request to make, and the status and
// leading words it must give.
struct ReplyCase {
    const char* name;
    std::vector<std::string> faults;
    int16_t function;
    uint32_t start;
    uint32_t count;
    int16_t value;
    bool write;
    RtuStatus status;
    std::vector<int16_t> words;  // checked on success
};

TEST_F(RtuMaster, ReplyChecksGiveTheirStatusAndNeverPassTheDestination)
{
    const int16_t abcd = static_cast<int16_t>(0xABCD);
    // A "wrongcount" fault shifts the byte or word count of the reply; either 0 or more than asked
    // is a bad length. A "wrongvalue" fault makes a code-6 echo carry another value.
    const ReplyCase cases[] = {
        {"reply without echo", {}, 3, 0, 2, 0, false, RtuOk, {0x1234, abcd}},
        {"reply with echo", {"echo"}, 3, 0, 2, 0, false, RtuOk, {0x1234, abcd}},
        {"silence", {"silence"}, 3, 0, 2, 0, false, RtuTimeout, {}},
        {"reply from slave 5", {"wrongslave 5"}, 3, 0, 2, 0, false, RtuOtherSlave, {}},
        {"damaged byte", {"badcrc"}, 3, 0, 2, 0, false, RtuBadCrc, {}},
        {"byte count 0", {"wrongcount -4"}, 3, 0, 2, 0, false, RtuBadLength, {}},
        {"byte count larger than asked", {"wrongcount 2"}, 3, 0, 2, 0, false, RtuBadLength, {}},
        {"word count of 114 larger than asked", {"wrongcount 1"}, 114, 0, 2, 0, false, RtuBadLength, {}},
        {"block of 114", {}, 114, 1, 3, 0, false, RtuOk, {1, 2, 3}},
        {"block of 2048 words with echo", {"echo"}, 114, 2048, 2048, 0, false, RtuOk, {2048, 2049, 2050}},
        {"calibration word of 112", {}, 112, 5, 1, 0, false, RtuOk, {0x0BCD}},
        {"code 6 echoed", {}, 6, 10, 0, 15, true, RtuOk, {}},
        {"code 6 echo with another value", {"wrongvalue 1"}, 6, 10, 0, 15, true, RtuNotEchoed, {}},
        {"code 6 to register 300", {}, 6, 300, 0, 15, true, RtuBadAddress, {}},
        {"code 113 echoed", {"echo"}, 113, 5, 0, 9, true, RtuOk, {}},
        {"exception reply", {"exception 2"}, 3, 0, 2, 0, false, RtuException, {}},
        {"exception reply after an echo", {"exception 2", "echo"}, 3, 0, 2, 0, false, RtuException, {}},
        {"exception function byte, full frame", {"function 0x83"}, 3, 0, 2, 0, false, RtuException, {}},
        {"unknown function byte", {"function 0x10"}, 3, 0, 2, 0, false, RtuUnknownFunction, {}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The faults from the previous case are removed first, and the clear must succeed.
        ASSERT_TRUE(sim_->clearFaults(kSlave));
        for (const std::string& fault : c.faults)
            ASSERT_TRUE(sim_->fault(kSlave, fault)) << fault;
        const int result = Transact(c.function, c.start, c.count, c.value, c.write);
        EXPECT_EQ(g_Request.LastStatus, c.status);
        // Transact returns 0 exactly when the status is RtuOk.
        EXPECT_EQ(result == 0, c.status == RtuOk);
        // Even on bad lengths, no reply may write past the count.
        EXPECT_EQ(buffer_.back(), kGuard);
        if (c.status == RtuOk) {
            // Only the words listed are compared; the block-of-2048 case checks the first three.
            EXPECT_EQ(std::vector<int16_t>(buffer_.begin(), buffer_.begin() + c.words.size()), c.words);
        }
    }
}

TEST_F(RtuMaster, RequestBytesOnTheWire)
{
    struct Case {
        int16_t function;
        uint32_t start;
        uint32_t count;
        int16_t value;
        bool write;
        Bytes wire;
    };
    // The CRC is sent low byte first. Code 3 at 100 for 2 gives 00 64 00 02. Code 114 sends a
    // four-byte start (0x00012000) and a two-byte count, 0x0800 = 2048. Code 113's value of -2
    // goes out as FF FE.
    const Case cases[] = {
        {3, 100, 2, 0, false, {0x04, 0x03, 0x00, 0x64, 0x00, 0x02, 0x85, 0x81}},
        {112, 300, 1, 0, false, {0x04, 0x70, 0x01, 0x2C, 0x00, 0x00, 0x80, 0x61}},
        {114, 0x00012000, 2048, 0, false, {0x04, 0x72, 0x00, 0x01, 0x20, 0x00, 0x00, 0x00, 0x08, 0x00, 0x5D, 0x10}},
        {6, 153, 0, 15, true, {0x04, 0x06, 0x00, 0x99, 0x00, 0x0F, 0x19, 0xB4}},
        {113, 5, 0, -2, true, {0x04, 0x71, 0x00, 0x05, 0xFF, 0xFE, 0xAD, 0xE5}},
    };
    for (const Case& c : cases) {
        sim_->clearLog();
        Transact(c.function, c.start, c.count, c.value, c.write);
        // Waits until the simulator has logged one request, then compares it with the expected
        // bytes.
        const auto requests = sim_->waitForRequests(1);
        ASSERT_EQ(requests.size(), 1u) << "code " << c.function;
        EXPECT_EQ(requests[0], c.wire) << "code " << c.function;
    }
}

TEST_F(RtuMaster, ReadSucceedsWhenTheSlaveAnswersTheThirdRequest)
{
    // The simulator answers only the third request, so SerialReadRegisters must retry twice.
    ASSERT_TRUE(sim_->fault(kSlave, "nth 3"));
    int16_t words[3] = {0, 0, kGuard};
    EXPECT_TRUE(SerialReadRegisters(kSlave, 3, 0, 2, words));
    EXPECT_EQ(sim_->requests().size(), 3u);
    EXPECT_EQ(words[0], 0x1234);
    EXPECT_EQ(words[2], kGuard);
}

// Against a silent slave, a read is tried three times and a write five times before a timeout is
// reported.
TEST_F(RtuMaster, SilentSlaveFailsAfterThreeReadsOrFiveWrites)
{
    ASSERT_TRUE(sim_->fault(kSlave, "silence"));
    int16_t words[2] = {};
    EXPECT_FALSE(SerialReadRegisters(kSlave, 3, 0, 2, words));
    EXPECT_EQ(sim_->requests().size(), 3u);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);

    sim_->clearLog();
    EXPECT_FALSE(SerialWriteRegister(kSlave, 6, 153, 15));
    EXPECT_EQ(sim_->requests().size(), 5u);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
}

TEST_F(RtuMaster, CancelledTransactionIsSentButFails)
{
    // With the flag set, the request still goes out, but the wait for a reply ends as a timeout
    // and the destination is left untouched.
    g_CancelFlag = true;
    EXPECT_NE(Transact(3, 0, 2, 0, false), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
    EXPECT_EQ(sim_->waitForRequests(1).size(), 1u);
    EXPECT_EQ(buffer_[0], kUntouched);
    EXPECT_EQ(buffer_[1], kUntouched);
}

TEST_F(RtuMaster, BlockTooLargeForTheFrameBufferIsNeverAskedFor)
{
    // 40000 words do not fit the frame buffer, so the request fails as a bad length before
    // anything is sent.
    EXPECT_NE(Transact(114, 0, 40000, 0, false), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuBadLength);
    // Only this request reaches the log, proving the oversized one never went on the wire.
    EXPECT_EQ(Transact(3, 0, 1, 0, false), 0);  // the next request is the first on the wire
    EXPECT_EQ(sim_->requests().size(), 1u);
}

TEST_F(RtuMaster, SerialManagerOpensTheLinkAndReadsThroughIt)
{
    // The manager opens the link itself, so the fixture's link is closed first.
    CloseSerialLink();
    // With the second argument 4, the link comes up at 19200 baud, as checked below.
    CGerenciadorConexoesSeriais manager("COM" + std::to_string(kCom), 4, kSlave, 3000, 1, 2, 3);
    ASSERT_TRUE(manager.Connect());
    EXPECT_EQ(g_DrvPar.Baud, 19200);
    EXPECT_EQ(g_LinkKind, LinkSerial);
    // Reading two words from register 20 gives the text "ABC".
    EXPECT_EQ(manager.ReadText(20, 2), "ABC");
    EXPECT_EQ(manager.ReadRegister(1), static_cast<int16_t>(0xABCD));
    // The bits of a register come back as 16 entries, lowest bit first.
    const std::vector<bool> bits = manager.ReadBits(2, 1);  // 7: bits 0, 1, 2
    ASSERT_EQ(bits.size(), 16u);
    EXPECT_TRUE(bits[0] && bits[1] && bits[2] && !bits[3]);
    EXPECT_TRUE(manager.Disconnect());
    EXPECT_FALSE(DDM_IfDriverExist());
}

// 38400 and 57600 are kept as they are, while 250 becomes 115200. So does 115200 cast to uint16_t,
// which wraps to 49664.
TEST(RtuLine, BaudRuleAndTimingRows)
{
    EXPECT_EQ(RtuLineBaud(38400), 38400u);
    EXPECT_EQ(RtuLineBaud(57600), 57600u);
    EXPECT_EQ(RtuLineBaud(250), 115200u);
    EXPECT_EQ(RtuLineBaud(static_cast<uint16_t>(115200)), 115200u);
    const RtuTiming at1200 = RtuTimingFor(1200, 150);
    EXPECT_EQ(at1200.IntervalMs, 640);
    EXPECT_EQ(at1200.MultiplierMs, 32);
    EXPECT_EQ(at1200.ConstantMs, 198);
    EXPECT_EQ(at1200.WaitAfterSendMs, 8);
    // 38400 opens at that rate, but its timing row is the same as the default one.
    const RtuTiming at38400 = RtuTimingFor(38400, 0);  // opens at 38400, times as any other baud
    EXPECT_EQ(at38400.IntervalMs, 20);
    EXPECT_EQ(at38400.MultiplierMs, 2);
    EXPECT_EQ(at38400.ConstantMs, 2);
}

// A reply must answer the function asked for: one of a read function to a write (whose request
// carries no destination, or a stale one) never stores words, and a write's echo never passes for a
// read.
TEST(RtuReply, ReplyOfAnotherFunctionIsRejectedAndStoresNothing)
{
    // Appends the Modbus CRC low byte first, as on the wire.
    const auto withCrc = [](Bytes frame) {
        const uint16_t crc = ModbusCrc16(frame.data(), frame.size());
        frame.push_back(static_cast<uint8_t>(crc));
        frame.push_back(static_cast<uint8_t>(crc >> 8));
        return frame;
    };
    struct Case {
        const char* name;
        int16_t function;
        uint32_t count;
        Bytes reply;
    };
    // Each reply is well formed and has a valid CRC, but its function byte does not match the one
    // asked for.
    const Case cases[] = {
        {"112 answers a write of 6", 6, 1, withCrc({kSlave, 112, 0x12, 0x34})},
        {"3 answers a write of 6", 6, 1, withCrc({kSlave, 3, 2, 0x12, 0x34, 0})},
        {"6 answers a read of 3", 3, 1, withCrc({kSlave, 6, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t word = kUntouched;
        MODBUS_REQUEST request;
        request.Slave = kSlave;
        request.Function = c.function;
        request.Count = c.count;
        // Only the read gets a destination, and the write gets none; none of the three may store a
        // word.
        request.Destination = c.function == 3 ? &word : nullptr;
        EXPECT_EQ(CheckRtuReply(request, c.reply.data(), c.reply.size()), RtuUnknownFunction);
        EXPECT_EQ(word, kUntouched);
    }
}

TEST(RtuLine, NoPortOpenFailsAsTimeout)
{
    // With no port open, a read fails as a timeout and never touches its destination.
    CloseSerialLink();
    int16_t word = kUntouched;
    g_Request.Slave = 1;
    g_Request.Function = 3;
    g_Request.Count = 1;
    g_Request.Destination = &word;
    EXPECT_NE(ReadWords(), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
    EXPECT_EQ(word, kUntouched);
}

}  // namespace
