#include "main/device/modbus_tcp_frame.h"

#include "main/device/big_endian.h"

#include <algorithm>

using namespace big_endian;

namespace {

long WordsAsked(const T_tag& tag) { return std::max<int32_t>(tag.Count, 0); }

}  // namespace

std::array<uint8_t, 12> BuildModbusTcpRequest(uint16_t transaction, const T_tag& tag)
{
    std::array<uint8_t, 12> frame{};
    PutWord(&frame[0], transaction);
    PutWord(&frame[2], 0);
    PutWord(&frame[4], 6);
    frame[6] = static_cast<uint8_t>(tag.Slave);
    frame[7] = static_cast<uint8_t>(tag.Function);
    PutWord(&frame[8], static_cast<uint32_t>(tag.Start));
    const uint32_t last = tag.Function <= 3 ? static_cast<uint32_t>(tag.Count)
                                            : static_cast<uint16_t>(tag.Data ? *tag.Data : 0);
    PutWord(&frame[10], last);
    return frame;
}

TcpReply JudgeModbusTcpReply(std::span<const uint8_t> frame, const T_tag& tag, std::span<const uint16_t> sent)
{
    if (frame.size() < ModbusTcpHeaderSize)
        return TcpReply::Refused;
    if (std::find(sent.begin(), sent.end(), Word(&frame[0])) == sent.end())
        return TcpReply::OtherRequest;
    const long length = Word(&frame[4]);
    // Unit, function and byte count at least, all of them there.
    if (length <= 3 || frame.size() != ModbusTcpHeaderSize + static_cast<size_t>(length))
        return TcpReply::Refused;
    const uint8_t* body = &frame[ModbusTcpHeaderSize];
    if (body[1] > 128)
        return TcpReply::Refused;  // an exception reply
    // Gateways answer with unit 0 or 255 whatever unit they forwarded to. Any other unit, function or
    // protocol carries no words the request asked for (input registers answering a holding-register
    // read, another instrument's values).
    const uint8_t unit = body[0];
    const bool ourUnit = unit == static_cast<uint8_t>(tag.Slave) || unit == 0 || unit == 255;
    if (Word(&frame[2]) != 0 || !ourUnit || body[1] != static_cast<uint8_t>(tag.Function))
        return TcpReply::Refused;
    // Exactly the registers asked: a short reply would leave the missing words as zeros under a
    // fresh time stamp.
    const long words = WordsAsked(tag);
    if (length != 3 + 2 * words || body[2] != 2 * words)
        return TcpReply::Refused;
    return TcpReply::Answer;
}

void StoreModbusTcpWords(std::span<const uint8_t> frame, const T_tag& tag, int16_t* destination)
{
    const uint8_t* data = &frame[ModbusTcpHeaderSize + 3];
    for (long i = 0; destination && i < WordsAsked(tag); ++i)
        destination[i] = static_cast<int16_t>(Word(data + 2 * i));
}
