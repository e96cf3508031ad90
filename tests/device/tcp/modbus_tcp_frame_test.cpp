// The Modbus TCP client's reply checks on byte fixtures: which frames answer a request whose
// attempts sent the given transaction identifiers.

#include "main/device/modbus_tcp_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The unit address both the request and the fixtures carry, 0x11 on the wire.
constexpr int kUnit = 17;

// A function 3 read of two registers from 100 on unit 17. A matching reply body is therefore byte
// count 4 followed by four data bytes.
T_tag ReadTwo()
{
    T_tag tag;
    tag.Start = 100;
    tag.Count = 2;
    tag.Function = 3;
    tag.Slave = kUnit;
    return tag;
}

// A reply: header (transaction, protocol, length of what follows, plus lengthDelta), unit, function,
// then the body bytes as given (byte count and data, or an exception code).
Bytes Reply(uint16_t transaction, std::initializer_list<uint8_t> unitFunctionBody, uint16_t protocol = 0,
            int lengthDelta = 0)
{
    // The length counts unit, function and body bytes, as the MBAP length field does. A nonzero
    // lengthDelta makes the field disagree with the bytes present. For example, "frame shorter
    // than its length field" claims 7 + 2 = 9 bytes where only 7 follow.
    const auto length = static_cast<uint16_t>(unitFunctionBody.size() + lengthDelta);
    Bytes frame;
    // Each header word is pushed high byte first, so transaction 0xFFFF becomes FF FF and 7
    // becomes 00 07.
    for (const uint16_t word : {transaction, protocol, length}) {
        frame.push_back(static_cast<uint8_t>(word >> 8));
        frame.push_back(static_cast<uint8_t>(word));
    }
    for (const uint8_t byte : unitFunctionBody)
        frame.push_back(byte);
    return frame;
}

// 11 and 22 in two registers, as unit u with function f.
Bytes Words(uint16_t transaction, uint8_t u = kUnit, uint8_t f = 3)
{
    // 0x000B and 0x0016 are 11 and 22. Words(7) is therefore 6 header bytes plus a length of 7:
    // unit, function, count 4 and four data bytes.
    return Reply(transaction, {u, f, 4, 0x00, 0x0B, 0x00, 0x16});
}

struct JudgeCase {
    const char* name;
    Bytes frame;
    // The transaction identifiers of the request's attempts, oldest first; an empty list means
    // nothing was sent yet.
    std::vector<uint16_t> sent;
    TcpReply verdict;
};

TEST(ModbusTcpFrame, RepliesToAnyAttemptOfTheRequestAnswerIt)
{
    // A frame whose transaction is not among the attempts is OtherRequest, even an exception. Any
    // frame with a matching transaction is either Answer or Refused. Unit 0 and unit 255 are
    // accepted in place of unit 17.
    const JudgeCase cases[] = {
        {"reply to the attempt just sent", Words(8), {7, 8}, TcpReply::Answer},
        {"late reply to the request's first attempt", Words(7), {7, 8, 9}, TcpReply::Answer},
        {"identifiers wrapping past 65535", Words(0xFFFF), {0xFFFE, 0xFFFF, 0x0000}, TcpReply::Answer},
        {"late reply to the previous request", Words(6), {7, 8}, TcpReply::OtherRequest},
        {"identifier no attempt sent yet", Words(9), {7, 8}, TcpReply::OtherRequest},
        {"nothing sent yet", Words(7), {}, TcpReply::OtherRequest},
        {"exception of another request", Reply(6, {kUnit, 0x83, 2}), {7}, TcpReply::OtherRequest},
        {"exception of this request", Reply(7, {kUnit, 0x83, 2}), {7}, TcpReply::Refused},
        {"gateway's unit 0", Words(7, 0), {7}, TcpReply::Answer},
        {"gateway's unit 255", Words(7, 255), {7}, TcpReply::Answer},
        {"another unit", Words(7, 18), {7}, TcpReply::Refused},
        {"input registers answering a holding-register read", Words(7, kUnit, 4), {7}, TcpReply::Refused},
        {"another protocol", Reply(7, {kUnit, 3, 4, 0, 11, 0, 22}, 1), {7}, TcpReply::Refused},
        {"no data (length 3)", Reply(7, {kUnit, 3, 0}), {7}, TcpReply::Refused},
        {"one register short", Reply(7, {kUnit, 3, 2, 0, 11}), {7}, TcpReply::Refused},
        {"one register more", Reply(7, {kUnit, 3, 6, 0, 11, 0, 22, 0, 33}), {7}, TcpReply::Refused},
        {"byte count off the length", Reply(7, {kUnit, 3, 6, 0, 11, 0, 22}), {7}, TcpReply::Refused},
        {"frame shorter than its length field", Reply(7, {kUnit, 3, 4, 0, 11, 0, 22}, 0, 2), {7},
         TcpReply::Refused},
        {"header cut short", Bytes{0x00, 0x07, 0x00}, {7}, TcpReply::Refused},
    };
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgeModbusTcpReply(c.frame, ReadTwo(), c.sent), c.verdict);
    }
}

TEST(ModbusTcpFrame, AnAnswerStoresExactlyTheWordsAsked)
{
    // The first register's high bit is set, so it checks that 0x8001 arrives as the int16_t -32767
    // rather than being clipped.
    const Bytes frame = Reply(7, {kUnit, 3, 4, 0x80, 0x01, 0x00, 0x16});
    const uint16_t sent[] = {7};
    ASSERT_EQ(JudgeModbusTcpReply(frame, ReadTwo(), sent), TcpReply::Answer);
    // The third slot holds a guard value; ReadTwo asks for two words, so storing must leave the
    // guard unchanged.
    int16_t words[3] = {0, 0, 0x5A5A};
    StoreModbusTcpWords(frame, ReadTwo(), words);
    EXPECT_EQ(words[0], static_cast<int16_t>(0x8001));
    EXPECT_EQ(words[1], 22);
    EXPECT_EQ(words[2], 0x5A5A);
}

}  // namespace
