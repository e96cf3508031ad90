/*
 * Builds the slave's replies and frames them for either transport. answerRequest runs
 * performRequest, which either applies a forced exception or dispatches on the function byte to
 * one handler. Each handler checks the PDU length and range, reads or changes the slave, and
 * returns the reply PDU with content faults such as extra registers or a skewed count already in
 * it; answerRequest may then overwrite the function byte. rtuRequestLength lets a byte stream be
 * cut into requests, and rtuFrame, rtuCrcValid and tcpFrame add or check the address and CRC or
 * the MBAP header.
 */
#include "frames.h"

#include "crc16.h"

namespace devsim {

namespace {

constexpr std::uint32_t kMaxReadRegisters = 127;    // the byte count still fits its byte
constexpr std::uint32_t kMaxMemoryWords = 32000;    // a reply the masters' frame buffers hold

Bytes exceptionPdu(std::uint8_t function, std::uint8_t code) {
    return {static_cast<std::uint8_t>(function | 0x80), code};
}

std::uint16_t registerOrZero(const Slave& s, std::uint32_t reg) {
    // Registers past registerLimit read as 0; after the range check, only the extra-registers
    // fault reaches them.
    return reg < s.registerLimit ? s.registers[reg] : 0;
}

std::uint16_t memoryOrZero(const Slave& s, std::uint64_t word) {
    return word < s.memory.size() ? s.memory[word] : 0;
}

Bytes readRegisters(const Slave& s, const Bytes& req) {
    // The function byte plus start and count make exactly 5 bytes; any other length gives illegal
    // value.
    if (req.size() != 5)
        return exceptionPdu(req[0], kIllegalValue);
    const std::uint32_t start = getU16(req, 1);
    const std::uint32_t count = getU16(req, 3);
    if (count == 0 || count > kMaxReadRegisters)
        return exceptionPdu(req[0], kIllegalValue);
    if (!s.hasRegisters(start, count))
        return exceptionPdu(req[0], kIllegalAddress);
    const std::uint32_t sent = count + static_cast<std::uint32_t>(s.faults.extraRegisters);
    // The byte count is 2 per register sent plus countDelta, cut to a byte: 10 registers with 2
    // extra and countDelta 1 give 25.
    Bytes pdu{kReadHoldingRegisters, static_cast<std::uint8_t>(2 * sent + s.faults.countDelta)};
    for (std::uint32_t i = 0; i < sent; ++i)
        putU16(pdu, registerOrZero(s, start + i));
    return pdu;
}

// The echo of a write request, its value off by the wrong-value fault.
Bytes writeEcho(const Slave& s, const Bytes& req) {
    // Keeps the function byte and the two-byte register address, then echoes the written value
    // plus valueDelta modulo 65536: writing 65535 with delta 1 echoes 0.
    Bytes pdu(req.begin(), req.begin() + 3);
    putU16(pdu, static_cast<std::uint32_t>(getU16(req, 3) + s.faults.valueDelta) & 0xFFFF);
    return pdu;
}

Bytes writeRegister(Slave& s, const Bytes& req) {
    if (req.size() != 5)
        return exceptionPdu(req[0], kIllegalValue);
    const std::uint32_t reg = getU16(req, 1);
    if (!s.hasRegisters(reg, 1))
        return exceptionPdu(req[0], kIllegalAddress);
    // The register keeps the true value; the fault changes only the echo.
    s.registers[reg] = getU16(req, 3);
    return writeEcho(s, req);
}

Bytes readCalibration(const Slave& s, const Bytes& req) {
    if (req.size() != 5)
        return exceptionPdu(req[0], kIllegalValue);
    Bytes pdu{kReadCalibrationWord};
    // Only the word address is used; the two trailing request bytes are not checked.
    putU16(pdu, s.calibrationWord(getU16(req, 1)));
    return pdu;
}

Bytes writeCalibration(Slave& s, const Bytes& req) {
    if (req.size() != 5)
        return exceptionPdu(req[0], kIllegalValue);
    // Any 16-bit calibration address is accepted, with no range check.
    s.calibration[getU16(req, 1)] = getU16(req, 3);
    return writeEcho(s, req);
}

Bytes readMemory(const Slave& s, const Bytes& req) {
    if (req.size() != 9)
        return exceptionPdu(req[0], kIllegalValue);
    // Held in 64 bits so start + count cannot wrap: start 0xFFFFFFFF with count 2 is rejected as
    // an illegal address.
    const std::uint64_t start = getU32(req, 1);
    const std::uint32_t count = getU32(req, 5);
    if (count == 0 || count > kMaxMemoryWords)
        return exceptionPdu(req[0], kIllegalValue);
    if (start + count > s.memory.size())
        return exceptionPdu(req[0], kIllegalAddress);
    const std::uint32_t sent = count + static_cast<std::uint32_t>(s.faults.extraRegisters);
    Bytes pdu{kReadMemoryBlock};
    // The count field is a 4-byte word count, not a byte count, with countDelta added.
    putU32(pdu, static_cast<std::uint32_t>(sent + s.faults.countDelta));
    for (std::uint32_t i = 0; i < sent; ++i)
        putU16(pdu, memoryOrZero(s, start + i));
    return pdu;
}

}  // namespace

namespace {

Bytes performRequest(Slave& slave, const Bytes& req) {
    // An empty PDU gets an illegal-function exception for function 0.
    if (req.empty())
        return exceptionPdu(0, kIllegalFunction);
    // A forced exception answers every function before the request is performed, so writes under
    // it change nothing.
    if (slave.faults.exceptionCode)
        return exceptionPdu(req[0], *slave.faults.exceptionCode);
    switch (req[0]) {
    case kReadHoldingRegisters: return readRegisters(slave, req);
    case kWriteSingleRegister: return writeRegister(slave, req);
    case kReadCalibrationWord: return readCalibration(slave, req);
    case kWriteCalibrationWord: return writeCalibration(slave, req);
    case kReadMemoryBlock: return readMemory(slave, req);
    default: return exceptionPdu(req[0], kIllegalFunction);
    }
}

}  // namespace

Bytes answerRequest(Slave& slave, const Bytes& req) {
    Bytes pdu = performRequest(slave, req);
    if (slave.faults.replyFunction && !pdu.empty())
        pdu[0] = *slave.faults.replyFunction;
    return pdu;
}

std::optional<std::size_t> rtuRequestLength(const Bytes& buffer) {
    if (buffer.size() < 2)
        return std::nullopt;
    switch (buffer[1]) {
    // Fixed-size requests: address, function, four data bytes and two CRC bytes.
    case 1: case 2: case 3: case 4: case 5: case 6:
    case kReadCalibrationWord: case kWriteCalibrationWord:
        return 8;
    case kReadMemoryBlock:
        // Address, function, start (4), count (4) and CRC (2).
        return 12;
    case 15: case 16:
        if (buffer.size() < 7)
            return std::nullopt;
        // The byte count at offset 6 sets the length: a function-16 write of 2 registers has byte
        // count 4 and takes 9 + 4 = 13 bytes.
        return 9 + std::size_t{buffer[6]};
    default:
        // 0 marks a function whose length is unknown.
        return 0;
    }
}

Bytes rtuFrame(std::uint8_t address, const Bytes& pdu) {
    Bytes frame{address};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    const std::uint16_t crc = crc16(frame.data(), frame.size());
    // The CRC goes low byte first, as Modbus RTU sends it.
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

bool rtuCrcValid(const Bytes& frame) {
    // Anything shorter than address, function and CRC cannot be a frame.
    if (frame.size() < 4)
        return false;
    const std::uint16_t crc = crc16(frame.data(), frame.size() - 2);
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

Bytes tcpFrame(std::uint16_t transactionId, std::uint8_t unit, const Bytes& pdu, int lengthDelta) {
    Bytes frame;
    putU16(frame, transactionId);
    putU16(frame, 0);
    // The length counts the unit byte and the PDU, so a 5-byte PDU gives 6; lengthDelta is then
    // added and the sum wrapped to 16 bits.
    putU16(frame, static_cast<std::uint32_t>(static_cast<int>(pdu.size()) + 1 + lengthDelta) & 0xFFFF);
    frame.push_back(unit);
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return frame;
}

}  // namespace devsim
