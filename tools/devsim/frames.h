#pragma once

#include "bytes.h"
#include "slave.h"

#include <cstdint>
#include <optional>

namespace devsim {

// Function codes the simulator answers.
enum Function : std::uint8_t {
    kReadHoldingRegisters = 3,
    kWriteSingleRegister = 6,
    kReadCalibrationWord = 112,   // addr, 112, word address (2), 0, 0 -> addr, 112, word (2)
    kWriteCalibrationWord = 113,  // addr, 113, word address (2), value (2) -> the same echoed
    kReadMemoryBlock = 114,       // addr, 114, start (4), count (4) -> addr, 114, count (4), words
};

enum ExceptionCode : std::uint8_t { kIllegalFunction = 1, kIllegalAddress = 2, kIllegalValue = 3, kGatewayTargetFailed = 11 };

// The slave's answer to one request PDU (function code and data, no address, no CRC or MBAP):
// performs the request on the slave (a write changes its registers) and gives the reply PDU with
// the slave's reply-content faults applied (exception, wrong count, extra registers).
Bytes answerRequest(Slave& slave, const Bytes& requestPdu);

// Length of the RTU request frame at the head of buffer, judged by its function code; nullopt when
// too few bytes are there to tell, 0 when the function code has no known request length.
std::optional<std::size_t> rtuRequestLength(const Bytes& buffer);

// address + pdu + CRC (low byte first).
Bytes rtuFrame(std::uint8_t address, const Bytes& pdu);
bool rtuCrcValid(const Bytes& frame);

// MBAP header (transaction id, protocol 0, length = unit + pdu, plus lengthDelta) + unit + pdu.
Bytes tcpFrame(std::uint16_t transactionId, std::uint8_t unit, const Bytes& pdu, int lengthDelta = 0);

}  // namespace devsim
