/*
 * Runs the configurator's Modbus RTU exchanges over one serial port. Exchange clears the port and
 * builds the frame with the link's slave address. It sends the frame with RTS raised, then reads
 * echo and reply in one read. It hands the last expected bytes to ParseConfiguratorReply, whose
 * code reaches Status through Fail. RtuReadRegister and RtuWriteRegister wrap single exchanges in
 * three tries. RtuOpenPort must succeed first; until then every exchange fails with
 * RtuPortNotOpen.
 */
#include "configurator/rtu_master.h"

#include "main/device/big_endian.h"
#include "main/device/serial_rtu_port.h"
#include "platform/port_catalog.h"

#include <chrono>
#include <thread>
#include <vector>

namespace vironde {

using big_endian::Word;

namespace {

constexpr int ReadTimeoutExtraMs = 100;     // added to each rate's read total constant
constexpr int TransmitEmptyLimitMs = 5000;  // a port that never reports the transmitter empty
constexpr int OffsetWritePauseMs = 200;     // the logger stores a calibration word before answering
constexpr int RetryPauseMs = 2;
constexpr int Tries = 3;

bool IsExceptionFunction(uint8_t function)
{
    // 0x83, 0x85 and 0x86 are functions 3, 5 and 6 with the Modbus exception bit set; 0xF2 is
    // accepted as an exception reply too.
    return function == 0x83 || function == 0x85 || function == 0x86 || function == 0xF2;
}

}  // namespace

uint32_t ConfiguratorLineBaud(int32_t commBaud)
{
    // Only these five rates open at their own speed; any other stored value, 0 included, opens at
    // 57600.
    switch (commBaud) {
    case 1200:
    case 2400:
    case 4800:
    case 9600:
    case 19200:
        return static_cast<uint32_t>(commBaud);
    default:
        return 57600;
    }
}

RtuCode ParseConfiguratorReply(const MODBUS_REQUEST& request, const uint8_t* reply, size_t expected)
{
    const auto requested = static_cast<uint8_t>(request.Function);
    // The checks run in this order, so a function 3 reply with a wrong byte count reports a
    // timeout before its CRC is looked at.
    if (expected <= 2)
        return RtuBadByteCount;
    // The byte count must be twice the registers asked for: a read of 125 registers needs 250.
    if (requested == 3 && reply[2] != 2 * static_cast<uint16_t>(request.Count))
        return RtuTimedOut;
    // The CRC covers everything but its own two bytes, which are stored low byte first.
    const uint16_t crc = ModbusCrc16(reply, expected - 2);
    if (reply[expected - 2] != static_cast<uint8_t>(crc) || reply[expected - 1] != static_cast<uint8_t>(crc >> 8))
        return RtuCrcError;
    if (reply[0] != static_cast<uint8_t>(request.Slave))
        return RtuWrongAddress;
    const uint8_t function = reply[1];
    // A reply to another function carries nothing that answers the request: its words would be
    // taken for the ones asked for, or a write would pass for done.
    if (function != requested && !IsExceptionFunction(function))
        return RtuBadCommand;
    const auto value = static_cast<uint16_t>(request.Value);
    switch (function) {
    case 3: {
        const uint8_t bytes = reply[2];
        if (bytes == 0)
            return RtuBadByteCount;
        // Words start after the three-byte header and are read big-endian; bytes / 2 of them go to
        // the destination.
        for (int i = 0; i < bytes / 2; ++i)
            request.Destination[i] = static_cast<int16_t>(Word(reply + 3 + 2 * i));
        return RtuNoError;
    }
    case 5: {
        // A coil echo passes as on (0xFF00) or off (0); the value written is not compared.
        const uint16_t state = Word(reply + 4);
        return state == 0xFF00 || state == 0 ? RtuNoError : RtuValueDiffers;
    }
    case 6:
        // An echoed register number above 255 is refused before the value is compared.
        if (Word(reply + 2) > 255)
            return RtuBadRegister;
        return Word(reply + 4) == value ? RtuNoError : RtuValueDiffers;
    case RtuReadOffsetWord:
        // An offset read carries its word at bytes 2 and 3, with no byte count.
        request.Destination[0] = static_cast<int16_t>(Word(reply + 2));
        return RtuNoError;
    case RtuWriteOffsetWord:
        // The echoed address must be the word's address that was sent.
        if (Word(reply + 2) != static_cast<uint16_t>(request.Start))
            return RtuBadRegister;
        return Word(reply + 4) == value ? RtuNoError : RtuValueDiffers;
    default:
        return IsExceptionFunction(function) ? RtuSlaveException : RtuBadCommand;
    }
}

std::unique_ptr<RtuPort> OpenLinkPortAt(const std::string& devicePath, const LinkSettings& link)
{
    // The stored stop-bit code 2 means two stop bits; the port's own code for it is 1.
    return OpenSerialRtuPortAt(devicePath, ConfiguratorLineBaud(link.CommBaud), link.CommParity,
                               link.CommStopBits == 2 ? 1 : 0);
}

std::unique_ptr<RtuPort> OpenLinkPort(const LinkSettings& link)
{
    // Only 1..255 can index the port catalogue, and an unknown number gives an empty path, so in
    // both cases no port is opened.
    if (link.CommPort < 1 || link.CommPort > 255)
        return nullptr;
    const std::string path = PortCatalog().pathOf(static_cast<uint8_t>(link.CommPort));
    return path.empty() ? nullptr : OpenLinkPortAt(path, link);
}

RtuMaster::RtuMaster() : RtuMaster(OpenLinkPort) {}

RtuMaster::RtuMaster(PortOpener opener) : opener_(std::move(opener)) {}

bool RtuMaster::RtuOpenPort()
{
    // A failed open leaves port_ null, so later exchanges fail with RtuPortNotOpen.
    port_ = opener_(Link);
    if (!port_)
        return true;
    // Dropping RTS and emptying both buffers leaves the line receiving, with no stale bytes.
    port_->SetRts(false);
    port_->PurgeTransmit();
    port_->ClearReceive();
    return false;
}

void RtuMaster::RtuClosePort()
{
    if (!port_)
        return;
    port_->SetRts(false);
    port_->PurgeTransmit();
    port_->ClearReceive();
    port_.reset();
}

void RtuMaster::RtuWaitMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool RtuMaster::Fail(uint8_t code)
{
    // Status keeps every code, success included; the return follows the class's rule of true on
    // failure.
    Status = code;
    return code != RtuNoError;
}

bool RtuMaster::RtuReadRequest() { return Exchange(false); }

bool RtuMaster::RtuWriteRequest() { return Exchange(true); }

bool RtuMaster::Exchange(bool write)
{
    if (!port_)
        return Fail(RtuPortNotOpen);
    port_->PurgeTransmit();
    port_->ClearReceive();
    Request.Slave = Link.CommAddress;
    const size_t length = BuildRtuRequest(Request, write, frame_);
    const RtuTiming timing = RtuTimingFor(static_cast<uint16_t>(ConfiguratorLineBaud(Link.CommBaud)), ReadTimeoutExtraMs);

    port_->SetRts(true);
    // RTS stays raised until the transmitter reports empty and the after-send wait ends, so the
    // frame's last bytes are not cut off. RTS drops even when the write failed.
    const bool written = port_->Write(frame_, length);
    const bool emptied = written && port_->WaitTransmitEmpty(TransmitEmptyLimitMs);
    RtuWaitMs(timing.WaitAfterSendMs);
    port_->SetRts(false);
    if (!emptied)
        return Fail(RtuTimedOut);

    const RtuReplyShape shape = ExpectedRtuReply(Request);
    ExpectedLength = static_cast<uint32_t>(shape.Expected);
    // The offset-write pause comes after RTS has dropped, before the read starts.
    if (static_cast<uint8_t>(Request.Function) == RtuWriteOffsetWord)
        RtuWaitMs(OffsetWritePauseMs);
    const size_t asked = shape.Echo + shape.Expected;
    std::vector<uint8_t> received(asked);
    // The read limit grows with the bytes asked for: the per-byte multiplier times the count, plus
    // the constant.
    const size_t got = asked == 0 ? 0
                                  : port_->Read(received.data(), asked, timing.IntervalMs,
                                                timing.MultiplierMs * static_cast<int>(asked) + timing.ConstantMs);
    if (got < shape.Expected)
        return Fail(RtuTimedOut);
    // The echo of the request, when the line has one, came first.
    return Fail(ParseConfiguratorReply(Request, received.data() + (got - shape.Expected), shape.Expected));
}

uint8_t RtuMaster::RtuReadRegister(uint16_t reg, int16_t& word)
{
    Request.Function = 3;
    Request.Start = reg;
    Request.Count = 1;
    Request.Destination = &word;
    // The request block is filled once, so each retry resends the same block.
    for (int attempt = 1;; ++attempt) {
        if (!RtuReadRequest())
            return RtuNoError;
        if (attempt == Tries)
            return Status;
        RtuWaitMs(RetryPauseMs);
    }
}

uint8_t RtuMaster::RtuWriteRegister(uint16_t reg, int16_t value)
{
    for (int attempt = 1;; ++attempt) {
        Request.Function = 6;
        Request.Start = reg;
        Request.Value = value;
        if (!RtuWriteRequest())
            break;
        if (attempt == Tries)
            return Status;
        RtuWaitMs(RetryPauseMs);
    }
    // After a short pause the register is read back by function 3. A write that went through but
    // cannot be read back reports the read-back's failure.
    RtuWaitMs(RetryPauseMs);
    int16_t readBack = 0;
    return RtuReadRegister(reg, readBack);
}

}  // namespace vironde
