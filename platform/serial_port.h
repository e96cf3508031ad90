#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Read and write time-outs of a serial port, counted the way the Windows COMMTIMEOUTS block counts
// them (all in milliseconds):
// - a read of N bytes ends at the latest after readTotalMultiplierMs * N + readTotalConstantMs
//   (when both are 0 there is no total bound);
// - once the first byte has arrived, the read also ends when the line stays quiet longer than
//   readIntervalMs (0: no interval bound); the interval timer never runs before the first byte;
// - readIntervalMs = kReadReturnImmediately with both totals 0 returns at once with what is there;
// - a write of N bytes is bounded by writeTotalMultiplierMs * N + writeTotalConstantMs (0 and 0:
//   no bound).
struct SerialTimeouts {
    static constexpr std::uint32_t kReadReturnImmediately = 0xFFFFFFFFu;

    std::uint32_t readIntervalMs = 0;
    std::uint32_t readTotalMultiplierMs = 0;
    std::uint32_t readTotalConstantMs = 0;
    std::uint32_t writeTotalMultiplierMs = 0;
    std::uint32_t writeTotalConstantMs = 0;
};

// Parity codes as the link settings store them.
enum class SerialParity { None = 0, Odd = 1, Even = 2 };

// One serial port opened for exclusive use, in raw 8-bit mode. The stand-in of a Win32 COM handle:
// open, set the line (baud, parity, stop bits), set COMMTIMEOUTS-like time-outs, drive RTS by hand,
// purge, write, wait until the transmitter is empty, read, close.
//
// Pseudo-terminals work as ports: modem-line requests they do not support (RTS, DTR) are ignored.
// Not thread-safe: one owner at a time.
class SerialPort {
public:
    enum PurgeWhat { PurgeInput = 1, PurgeOutput = 2, PurgeBoth = 3 };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens an existing device (e.g. "/dev/ttyUSB0" or a pseudo-terminal) for reading and writing,
    // unshared: it fails when another SerialPort (of any process) has the device open. The line is
    // put in raw mode, DTR on, RTS off. False on failure (lastError() tells why).
    bool open(const std::string& devicePath);

    // 8 data bits, the given baud rate, parity and stop bits (1 or 2); receiver on, modem control
    // lines ignored, no flow control of any kind. False when the port refuses the settings or the
    // baud rate is not one the system knows.
    bool configure(int baud, SerialParity parity, int stopBits);

    void setTimeouts(const SerialTimeouts& timeouts) { timeouts_ = timeouts; }
    const SerialTimeouts& timeouts() const { return timeouts_; }

    // Raises or drops RTS. True on success and on a port without modem lines (pseudo-terminal).
    bool setRts(bool on);
    bool setDtr(bool on);

    // Writes the bytes within the write time-out; returns how many were written.
    std::size_t write(const std::uint8_t* data, std::size_t size);

    // Reads up to size bytes under the time-out rules above; returns how many arrived (0 on a
    // time-out with nothing received or on an error).
    std::size_t read(std::uint8_t* buffer, std::size_t size);

    // Drops what waits in the input queue, the output queue or both.
    bool purge(PurgeWhat what = PurgeBoth);

    // Waits until every written byte has left the transmitter, at most timeoutMs. False on a
    // time-out or an error.
    bool waitTxEmpty(int timeoutMs = 5000);

    // Releases the port; harmless when it is not open.
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // errno of the last failed operation (0 after a success of open/configure).
    int lastError() const { return lastError_; }
    const std::string& path() const { return path_; }

private:
    bool modemLine(int line, bool on);
    bool fail(int err);

    int fd_ = -1;
    int lastError_ = 0;
    std::string path_;
    SerialTimeouts timeouts_;
};
