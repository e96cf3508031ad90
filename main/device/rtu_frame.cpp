/*
 * Builds and checks serial Modbus RTU frames on byte buffers. A request carries slave, function
 * and fields high byte first, then the CRC low byte first. ExpectedRtuReply gives the length a
 * transaction must read. CheckRtuReply verifies length, CRC, slave and function in that order
 * before storing words in the request's destination.
 */
#include "main/device/rtu_frame.h"

#include "main/device/big_endian.h"

using namespace big_endian;

namespace {

void StoreWords(const MODBUS_REQUEST& request, const uint8_t* data, uint32_t words)
{
    // Each word is taken high byte first from two bytes.
    for (uint32_t i = 0; i < words; ++i)
        request.Destination[i] = static_cast<int16_t>(Word(data + 2 * i));
}

uint16_t Count16(const MODBUS_REQUEST& request) { return static_cast<uint16_t>(request.Count); }

}  // namespace

uint16_t ModbusCrc16(const uint8_t* data, size_t n)
{
    // This is the standard Modbus CRC-16: start 0xFFFF, reflected polynomial 0xA001.
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

size_t BuildRtuRequest(const MODBUS_REQUEST& request, bool write, uint8_t* out)
{
    const uint8_t function = static_cast<uint8_t>(request.Function);
    out[0] = static_cast<uint8_t>(request.Slave);
    out[1] = function;
    size_t length = 2;
    const uint16_t value = static_cast<uint16_t>(request.Value);
    // A function whose direction does not match write, such as code 3 with write = true, or an
    // unlisted code, sends only slave and function: 2 bytes plus the CRC.
    switch (function) {
    case 3:
        if (!write) {
            PutWord(out + 2, request.Start);
            PutWord(out + 4, request.Count);
            length = 6;
        }
        break;
    case 5:
    case 6:
        PutWord(out + 2, request.Start);
        PutWord(out + 4, value);
        length = 6;
        break;
    case 112:
        if (!write) {
            PutWord(out + 2, request.Start);
            PutWord(out + 4, 0);
            length = 6;
        }
        break;
    case 113:
        if (write) {
            PutWord(out + 2, request.Start);
            PutWord(out + 4, value);
            length = 6;
        }
        break;
    case 114:
        if (!write) {
            // Code 114 alone has a 32-bit start and count: 10 bytes plus the CRC, RtuMaxRequest's
            // 12.
            PutLong(out + 2, request.Start);
            PutLong(out + 6, request.Count);
            length = 10;
        }
        break;
    default:
        break;
    }
    const uint16_t crc = ModbusCrc16(out, length);
    out[length] = static_cast<uint8_t>(crc);
    out[length + 1] = static_cast<uint8_t>(crc >> 8);
    return length + 2;
}

RtuReplyShape ExpectedRtuReply(const MODBUS_REQUEST& request)
{
    switch (static_cast<uint8_t>(request.Function)) {
    case 3:
        // Slave, function, byte count, two bytes per register and the CRC: 10 registers give 25
        // bytes. The echo is the 8-byte request.
        return {2ull * Count16(request) + 5, 8};
    case 5:
    case 6:
    case 113:  // framed like 6, answered like 6
        return {8, 8};
    case 112:
        return {6, 8};
    case 114:
        // Slave, function, a 32-bit word count, the words and the CRC. All 32 bits of Count are
        // used, and the 64-bit product cannot overflow.
        return {2ull * request.Count + 8, 12};
    default:
        return {0, 0};
    }
}

namespace {
bool IsExceptionFunction(uint8_t function)
{
    return function == 131 || function == 133 || function == 134 || function == 242;
}

// The last two of the length (> 2) bytes are the CRC of the others, low byte first.
bool EndsWithItsCrc(const uint8_t* frame, size_t length)
{
    const uint16_t crc = ModbusCrc16(frame, length - 2);
    return frame[length - 2] == static_cast<uint8_t>(crc) && frame[length - 1] == static_cast<uint8_t>(crc >> 8);
}
}  // namespace

bool IsRtuExceptionReply(const MODBUS_REQUEST& request, const uint8_t* frame)
{
    return frame[0] == static_cast<uint8_t>(request.Slave) && IsExceptionFunction(frame[1]) &&
           EndsWithItsCrc(frame, RtuExceptionLength);
}

RtuStatus CheckRtuReply(const MODBUS_REQUEST& request, const uint8_t* reply, size_t length)
{
    if (length <= 2)
        return RtuBadLength;
    if (!EndsWithItsCrc(reply, length))
        return RtuBadCrc;
    if (reply[0] != static_cast<uint8_t>(request.Slave))
        return RtuOtherSlave;
    const size_t dataEnd = length - 2;  // the CRC follows the data
    // A reply to another function than the one asked for carries nothing the caller can use: its
    // words would land where the request has no room for them.
    if (!IsExceptionFunction(reply[1]) && reply[1] != static_cast<uint8_t>(request.Function))
        return RtuUnknownFunction;
    switch (reply[1]) {
    case 3: {
        // The byte count must be the one asked for: a longer one would carry words the caller has
        // no room for.
        const uint32_t bytes = reply[2];
        // For a request of 4 registers, the byte count must be 8 and 3 + 8 bytes must precede the
        // CRC.
        if (bytes == 0 || bytes != 2u * Count16(request) || 3 + bytes > dataEnd)
            return RtuBadLength;
        StoreWords(request, reply + 3, bytes / 2);
        return RtuOk;
    }
    case 5: {
        if (length < 8)
            return RtuBadLength;
        const uint16_t value = Word(reply + 4);
        // A coil write passes when either coil value comes back, without comparing it to
        // request.Value.
        return value == 0xFF00 || value == 0 ? RtuOk : RtuNotEchoed;
    }
    case 6:
        if (length < 8)
            return RtuBadLength;
        if (Word(reply + 2) >= 256)
            return RtuBadAddress;
        return Word(reply + 4) == static_cast<uint16_t>(request.Value) ? RtuOk : RtuNotEchoed;
    case 113:
        if (length < 8)
            return RtuBadLength;
        return Word(reply + 4) == static_cast<uint16_t>(request.Value) ? RtuOk : RtuNotEchoed;
    case 112:
        if (dataEnd < 4)
            return RtuBadLength;
        // The single word follows the function byte directly; no count is checked.
        StoreWords(request, reply + 2, 1);
        return RtuOk;
    case 114: {
        if (dataEnd < 6)
            return RtuBadLength;
        const uint32_t words = Long(reply + 2);
        if (words == 0 || words != request.Count || 6 + 2ull * words > dataEnd)
            return RtuBadLength;
        StoreWords(request, reply + 6, words);
        return RtuOk;
    }
    default:
        // Exception function bytes pass the function check above and land here. A matching code
        // this master does not parse, such as 1, gives RtuUnknownFunction.
        return IsExceptionFunction(reply[1]) ? RtuException : RtuUnknownFunction;
    }
}

RtuTiming RtuTimingFor(uint16_t baud, int extraTimeoutMs)
{
    // With 9600 and an extra 10 ms the timings are interval 80, 4 per byte, constant 16 and wait
    // 1. Any unlisted value, 38400 included, gets the default row.
    switch (baud) {
    case 1200: return {640, 32, 48 + extraTimeoutMs, 8};
    case 2400: return {320, 16, 24 + extraTimeoutMs, 3};
    case 4800: return {160, 8, 12 + extraTimeoutMs, 2};
    case 9600: return {80, 4, 6 + extraTimeoutMs, 1};
    case 19200: return {40, 3, 3 + extraTimeoutMs, 1};
    default: return {20, 2, 2 + extraTimeoutMs, 1};
    }
}

uint32_t RtuLineBaud(uint16_t baud)
{
    // A uint16_t cannot hold 115200, so that speed is the fallback for every unlisted value.
    switch (baud) {
    case 1200:
    case 2400:
    case 4800:
    case 9600:
    case 19200:
    case 38400:
    case 57600:
        return baud;
    default:
        return 115200;
    }
}
