#pragma once

#include "main/device/rtu_frame.h"
#include "main/device/rtu_port.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vironde {

// The configurator's link settings (saved between runs by the settings module).
struct LinkSettings {
    int16_t CommPort = 0;      // COM<n>
    int32_t CommBaud = 0;      // 1200 ... 19200, anything else opens as 57600
    int16_t CommAddress = 0;   // the logger's slave address (0 while a search runs)
    uint16_t CommParity = 0;   // 0 none, 1 odd, 2 even
    uint16_t CommStopBits = 0; // 0 one stop bit, 2 two stop bits
};

// Status of the last exchange; its text is entry 83 + code of the string table.
enum RtuCode : uint8_t {
    RtuNoError = 0,
    RtuWrongAddress = 1,    // the reply came from another slave
    RtuBadByteCount = 2,    // expected length <= 2, or a read reply counting 0 bytes
    RtuBadRegister = 3,     // echoed register wrong
    RtuValueDiffers = 4,    // echoed value is not the value written
    RtuSlaveException = 5,  // exception reply
    RtuBadCommand = 6,      // another function byte than the request's
    RtuCrcError = 7,
    RtuTimedOut = 8,        // fewer bytes than expected, a wrong read count, a transmitter that hangs
    RtuPortNotOpen = 9,
};

constexpr uint8_t RtuReadOffsetWord = 0x70;   // the maker's function: one calibration word
constexpr uint8_t RtuWriteOffsetWord = 0x71;

// The line speed the port opens at for a stored bit rate.
uint32_t ConfiguratorLineBaud(int32_t commBaud);

// Checks a reply of exactly the expected length against the request (the checks run in a fixed
// order, the first failing one decides) and stores the words it carries in the request's
// destination. Pure: no port involved.
RtuCode ParseConfiguratorReply(const MODBUS_REQUEST& request, const uint8_t* reply, size_t expected);

// The configurator's Modbus RTU master: one serial port, one request at a time, synchronous.
// Each exchange sends the request with RTS raised, reads echo and reply together in one read and
// keeps the last expected-length bytes as the reply, so it works with and without an RS-485 echo.
// Nothing else runs during an exchange: the caller's thread is blocked until it ends.
class RtuMaster {
public:
    // Opens the port of the link settings; nullptr when it cannot be opened or configured.
    using PortOpener = std::function<std::unique_ptr<RtuPort>(const LinkSettings&)>;

    RtuMaster();
    explicit RtuMaster(PortOpener opener);

    LinkSettings Link;
    // The request block: function, start, count, value and destination of the next exchange.
    MODBUS_REQUEST Request;
    uint32_t ExpectedLength = 0;  // of the last exchange's reply
    uint8_t Status = RtuNoError;  // of the last exchange

    // False on success, true on failure (the port then stays closed).
    bool RtuOpenPort();
    void RtuClosePort();
    bool PortOpen() const { return port_ != nullptr; }

    // One exchange of the request block (functions 3, 6 and 0x70). True on failure; Status tells.
    bool RtuReadRequest();
    // One exchange of [addr, function, register, value] (functions 6 and 0x71). True on failure.
    bool RtuWriteRequest();

    // One register by function 3, up to three tries 2 ms apart.
    uint8_t RtuReadRegister(uint16_t reg, int16_t& word);
    // One register by function 6, up to three tries, then read back (the read-back's status).
    uint8_t RtuWriteRegister(uint16_t reg, int16_t value);

    static void RtuWaitMs(int ms);

private:
    bool Exchange(bool write);
    bool Fail(uint8_t code);

    PortOpener opener_;
    std::unique_ptr<RtuPort> port_;
    uint8_t frame_[RtuMaxRequest] = {};
};

// Opens COM<CommPort> of the port catalogue with the link's speed, parity and stop bits.
std::unique_ptr<RtuPort> OpenLinkPort(const LinkSettings& link);
// The same on a device path.
std::unique_ptr<RtuPort> OpenLinkPortAt(const std::string& devicePath, const LinkSettings& link);

}  // namespace vironde
