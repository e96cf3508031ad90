#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Framing and reply checks of the Modbus TCP client, on plain byte buffers.

// One request as a connection manager hands it to the Modbus TCP client.
struct T_tag {
    std::string Name;         // always empty
    int32_t Start = 0;        // first register
    int32_t Count = 0;        // number of registers (room of the destination, in words)
    int32_t Function = 0;
    int32_t Slave = 0;        // unit identifier
    int16_t* Data = nullptr;  // value to write, for function codes above 3
};

// A reply frame starts with this header: transaction, protocol, the length of what follows.
constexpr size_t ModbusTcpHeaderSize = 6;

// The 12-byte request: transaction, protocol 0, length 6, unit, function, start, then the count
// (function up to 3) or the value to write.
std::array<uint8_t, 12> BuildModbusTcpRequest(uint16_t transaction, const T_tag& tag);

// What one reply frame is to the request being made.
enum class TcpReply {
    Answer,        // carries the words the request asked for
    OtherRequest,  // its transaction identifier is none the request sent: a late reply to an
                   // earlier request, passed over
    Refused,       // a reply to the request that fails its checks
};

// Judges a whole reply frame (header and the length the header gives; size is what arrived) against
// the request tag and the transaction identifiers its attempts have sent so far. A reply to any of
// those attempts answers it when it has protocol identifier 0, the tag's unit (or a gateway's 0 or
// 255), the tag's function, and exactly tag.Count words by its length field and its byte count.
TcpReply JudgeModbusTcpReply(std::span<const uint8_t> frame, const T_tag& tag, std::span<const uint16_t> sent);

// Copies the tag.Count words of a frame judged an Answer into destination, high byte first.
void StoreModbusTcpWords(std::span<const uint8_t> frame, const T_tag& tag, int16_t* destination);
