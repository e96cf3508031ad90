#pragma once

#include <cstddef>
#include <cstdint>

// Framing and reply checks of the serial Modbus RTU master, on plain byte buffers.

// The request block: one serial transfer as the caller describes it. Multi-byte fields go on the
// wire high byte first; start and count use their low 16 bits except for code 114.
struct MODBUS_REQUEST {
    int16_t Slave = 0;                // low byte goes on the wire
    int16_t Function = 0;             // low byte goes on the wire
    uint32_t Start = 0;
    uint32_t Count = 0;
    int16_t Value = 0;                // value to write (codes 5, 6, 113)
    int16_t* Destination = nullptr;   // room for Count words (one word for code 112)
    int16_t LastStatus = 0;           // an RtuStatus
};

// Status codes of a transfer, shown to the user as numbers.
enum RtuStatus : int16_t {
    RtuOk = 0,
    RtuOtherSlave = 1,      // the reply came from another slave address
    RtuBadLength = 2,       // reply too short, or its byte/word count is 0 or not the one asked for
    RtuBadAddress = 3,      // code 6 reply names register 256 or above
    RtuNotEchoed = 4,       // written value not echoed
    RtuException = 5,       // exception reply (function byte 131, 133, 134 or 242)
    RtuUnknownFunction = 6, // any other function byte
    RtuBadCrc = 7,
    RtuTimeout = 8,         // fewer bytes than expected arrived (also: cancelled)
};

constexpr size_t RtuFrameSize = 65560;  // request built from byte 0
constexpr size_t RtuReplyOffset = 25;   // reply read from here on
constexpr size_t RtuReplyRoom = RtuFrameSize - RtuReplyOffset;
constexpr size_t RtuMaxRequest = 12;    // the longest request (code 114) with its CRC

uint16_t ModbusCrc16(const uint8_t* data, size_t n);

// Builds the request of a ReadWords (write = false) or WriteWords (write = true) transaction into
// out (room for RtuMaxRequest bytes), CRC appended low byte first. Returns its length.
size_t BuildRtuRequest(const MODBUS_REQUEST& request, bool write, uint8_t* out);

// How many bytes a reply to the function has, and how many more an echo of the request in front of
// it may add. Expected 0: the master defines no reply for the code.
struct RtuReplyShape {
    uint64_t Expected = 0;
    uint64_t Echo = 0;
};
RtuReplyShape ExpectedRtuReply(const MODBUS_REQUEST& request);

// Checks a reply of exactly the expected length (echo already dropped) and, on success, stores its
// words in the request's destination. Never writes more words than the request asked for.
RtuStatus CheckRtuReply(const MODBUS_REQUEST& request, const uint8_t* reply, size_t length);

// An exception reply (slave, function byte 131, 133, 134 or 242, code, CRC) is shorter than any
// reply asked for. True when the RtuExceptionLength bytes at frame are one from the request's slave.
constexpr size_t RtuExceptionLength = 5;
bool IsRtuExceptionReply(const MODBUS_REQUEST& request, const uint8_t* frame);

// Serial line timings by the raw baud value of the link.
struct RtuTiming {
    int IntervalMs = 0;        // longest quiet gap between two reply bytes
    int MultiplierMs = 0;      // total read time-out per byte asked for
    int ConstantMs = 0;        // plus this (already including the extra time-out)
    int WaitAfterSendMs = 0;   // pause after the transmitter emptied, before RTS goes off
};
RtuTiming RtuTimingFor(uint16_t baud, int extraTimeoutMs);

// The line speed a raw baud value opens the port at: 1200 ... 57600 as given, anything else 115200.
uint32_t RtuLineBaud(uint16_t baud);
