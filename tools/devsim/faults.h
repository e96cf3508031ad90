#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devsim {

// The misbehaviours one simulated instrument can show, switched at run time by the "fault"
// command. Several may be on at once; "none" clears them all.
struct Faults {
    // Reply content.
    std::optional<std::uint8_t> exceptionCode;  // answer with this exception instead
    int countDelta = 0;                         // added to the byte/word count field of a read reply
    int extraRegisters = 0;                     // a read reply carries this many registers more
    std::optional<std::uint8_t> replyFunction;  // the reply's function byte is this one
    int valueDelta = 0;                         // added to the value a write reply (6, 113) echoes
    // Both transports.
    bool silent = false;                        // no reply at all
    std::optional<std::uint8_t> replyAddress;   // reply from this slave address (RTU) / unit id (TCP)
    int delayMs = 0;                            // reply this late
    int gapMs = 0;                              // reply byte by byte with this pause between bytes
    int answerFrom = 0;                         // ignore requests before the Nth (counted from the setting)
    int ignoredSoFar = 0;
    // Modbus RTU.
    bool badCrc = false;                        // reply CRC damaged
    bool echo = false;                          // send the request back before the reply (RS-485 echo)
    bool echoWhileSilent = false;               // the request goes back on the line also when no reply follows
    // Aiming.
    std::optional<std::uint16_t> onlyRegister;  // the faults hit only requests that touch this register
    // Modbus TCP.
    bool wrongTransactionId = false;            // reply carries another transaction id
    bool staleReplyFirst = false;               // an old reply (previous transaction id) goes first
    int lengthDelta = 0;                        // added to the MBAP length field
    std::uint16_t protocolId = 0;               // the MBAP protocol identifier of a reply
    bool closeConnection = false;               // close the connection instead of replying
    int queueMs = 0;                            // serve requests one at a time, each taking this long

    // Applies "fault <slave> <kind> [args]" (kind and args here). Returns an error text, empty on
    // success.
    std::string apply(const std::vector<std::string>& kindAndArgs, std::uint8_t slaveAddress);

    // Counts one request to the slave; true when it is to be answered (the "nth" fault).
    bool takeRequest();
};

}  // namespace devsim
