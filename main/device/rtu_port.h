#pragma once

#include <cstddef>
#include <cstdint>

// What the RTU master needs of an open serial port. The program's port is a SerialPort; tests may
// give the master a scripted port instead.
class RtuPort {
public:
    virtual ~RtuPort() = default;
    virtual void PurgeTransmit() = 0;  // abort and clear what waits to be sent
    virtual void ClearReceive() = 0;   // drop what has arrived
    virtual void SetRts(bool on) = 0;
    virtual bool Write(const uint8_t* data, size_t n) = 0;
    // False when the transmitter did not report empty within maxMs.
    virtual bool WaitTransmitEmpty(int maxMs) = 0;
    // Reads up to n bytes; ends when n arrived, when the line stays quiet longer than intervalMs
    // after a byte, or after totalMs in all. Returns the number read.
    virtual size_t Read(uint8_t* data, size_t n, int intervalMs, int totalMs) = 0;

    // Set once the request's own bytes came back (behind them a reply, or alone after a read):
    // the line (an RS-485 converter) echoes what is sent, so the echo alone is no answer. Cleared
    // by a reply without an echo.
    bool ShowsEcho = false;
};
