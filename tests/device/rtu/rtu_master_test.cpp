#include "main/device/cancel_flag.h"
#include "main/device/modbus.h"
#include "scripted_rtu_port.h"

#include <gtest/gtest.h>

namespace {

using Bytes = ScriptedRtuPort::Bytes;

Bytes WithCrc(Bytes frame)
{
    const uint16_t crc = ModbusCrc16(frame.data(), frame.size());
    frame.push_back(static_cast<uint8_t>(crc));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

MODBUS_REQUEST Request(int16_t slave, int16_t function, uint32_t start, uint32_t count, int16_t value = 0)
{
    MODBUS_REQUEST request;
    request.Slave = slave;
    request.Function = function;
    request.Start = start;
    request.Count = count;
    request.Value = value;
    return request;
}

struct RequestCase {
    const char* name;
    MODBUS_REQUEST request;
    bool write;
    Bytes wire;
};

TEST(RtuRequest, BytesOnTheWireWithCrc)
{
    const RequestCase cases[] = {
        {"read 3", Request(1, 3, 0, 1), false, {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}},
        {"read 3 unit 17", Request(17, 3, 100, 2), false, {0x11, 0x03, 0x00, 0x64, 0x00, 0x02, 0x87, 0x44}},
        {"read 112", Request(17, 112, 300, 1), false, {0x11, 0x70, 0x01, 0x2C, 0x00, 0x00, 0x82, 0xA4}},
        {"read 114", Request(17, 114, 0x00012000, 2048), false,
         {0x11, 0x72, 0x00, 0x01, 0x20, 0x00, 0x00, 0x00, 0x08, 0x00, 0x4C, 0x95}},
        {"write 6", Request(1, 6, 153, 0, 15), true, {0x01, 0x06, 0x00, 0x99, 0x00, 0x0F, 0x19, 0xE1}},
        {"write 6 unit 17", Request(17, 6, 153, 0, 15), true, {0x11, 0x06, 0x00, 0x99, 0x00, 0x0F, 0x1B, 0x71}},
        {"write 113", Request(17, 113, 5, 0, -2), true, {0x11, 0x71, 0x00, 0x05, 0xFF, 0xFE, 0xAF, 0x20}},
        {"write with a read code", Request(1, 3, 0, 1), true, WithCrc({0x01, 0x03})},
    };
    for (const RequestCase& c : cases) {
        uint8_t out[RtuMaxRequest] = {};
        const size_t n = BuildRtuRequest(c.request, c.write, out);
        EXPECT_EQ(Bytes(out, out + n), c.wire) << c.name;
    }
}

TEST(RtuTiming, BaudRuleAndTimingRows)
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
    const RtuTiming at38400 = RtuTimingFor(38400, 0);  // opens at 38400, times as "any other"
    EXPECT_EQ(at38400.IntervalMs, 20);
    EXPECT_EQ(at38400.MultiplierMs, 2);
    EXPECT_EQ(at38400.ConstantMs, 2);
}

// The master on a scripted port: each test gets a fresh port, the link closed afterwards.
class RtuMaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto port = std::make_unique<ScriptedRtuPort>();
        port_ = port.get();
        AttachRtuPort(std::move(port));
        g_DrvPar.Baud = 19200;
        g_TimeoutMs = 0;
        g_CancelFlag = false;
    }
    void TearDown() override
    {
        AttachRtuPort(nullptr);
        g_CancelFlag = false;
    }

    ScriptedRtuPort* port_ = nullptr;
};

const Bytes kTwoWords = WithCrc({0x04, 0x03, 0x04, 0x12, 0x34, 0xAB, 0xCD});

TEST_F(RtuMaster, ReadSucceedsOnTheThirdTry)
{
    port_->replies = {{}, {}, kTwoWords};
    int16_t words[3] = {0, 0, 0x5A5A};
    EXPECT_TRUE(SerialReadRegisters(4, 3, 10, 2, words));
    EXPECT_EQ(port_->sent.size(), 3u);
    EXPECT_EQ(words[0], 0x1234);
    EXPECT_EQ(static_cast<uint16_t>(words[1]), 0xABCD);
    EXPECT_EQ(words[2], 0x5A5A);
    EXPECT_EQ(g_Request.LastStatus, RtuOk);
}

TEST_F(RtuMaster, SilentSlaveFailsAfterThreeReadsOrFiveWrites)
{
    int16_t words[2] = {};
    EXPECT_FALSE(SerialReadRegisters(4, 3, 10, 2, words));
    EXPECT_EQ(port_->sent.size(), 3u);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);

    port_->sent.clear();
    EXPECT_FALSE(SerialWriteRegister(4, 6, 153, 15));
    EXPECT_EQ(port_->sent.size(), 5u);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
}

TEST_F(RtuMaster, CancelledTransactionIsSentButFailsWithoutReading)
{
    port_->replies = {kTwoWords};
    g_CancelFlag = true;
    int16_t words[2] = {7, 7};
    g_Request = Request(4, 3, 10, 2);
    g_Request.Destination = words;
    EXPECT_NE(ReadWords(), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
    EXPECT_EQ(port_->sent.size(), 1u);
    EXPECT_EQ(port_->reads, 0);
    EXPECT_EQ(words[0], 7);
    EXPECT_EQ(words[1], 7);
}

TEST_F(RtuMaster, BlockTooLargeForTheFrameBufferIsRefusedUnsent)
{
    int16_t word = 0;
    g_Request = Request(4, 114, 0, 40000);
    g_Request.Destination = &word;
    EXPECT_NE(ReadWords(), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuBadLength);
    EXPECT_TRUE(port_->sent.empty());
}

TEST(RtuLink, NoPortOpenFailsAsTimeout)
{
    AttachRtuPort(nullptr);
    int16_t word = 0;
    g_Request = Request(1, 3, 0, 1);
    g_Request.Destination = &word;
    EXPECT_NE(ReadWords(), 0);
    EXPECT_EQ(g_Request.LastStatus, RtuTimeout);
}

}  // namespace
