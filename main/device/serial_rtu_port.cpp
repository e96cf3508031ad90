/*
 * Adapts a SerialPort to the RtuPort interface that the RTU master uses. The factory functions
 * find the device path, force the parity code into range, then open and configure the port and
 * return the adapter, or nullptr when any step fails. Each Read sets the port's timeouts before it
 * reads, so every call uses its own interval and total limits.
 */
#include "main/device/serial_rtu_port.h"

#include "platform/port_catalog.h"
#include "platform/serial_port.h"

namespace {

class SerialRtuPort final : public RtuPort {
public:
    bool Open(const std::string& path, uint32_t lineBaud, int parity, int stopBits)
    {
        // configure runs only after open succeeds. A stop-bit code of 1 becomes two stop bits; any
        // other value becomes one.
        return port_.open(path) &&
               port_.configure(static_cast<int>(lineBaud), static_cast<SerialParity>(parity), stopBits == 1 ? 2 : 1);
    }

    ~SerialRtuPort() override { port_.close(); }

    void PurgeTransmit() override { port_.purge(SerialPort::PurgeOutput); }
    void ClearReceive() override { port_.purge(SerialPort::PurgeInput); }
    void SetRts(bool on) override { port_.setRts(on); }
    bool Write(const uint8_t* data, size_t n) override { return port_.write(data, n) == n; }
    bool WaitTransmitEmpty(int maxMs) override { return port_.waitTxEmpty(maxMs); }

    size_t Read(uint8_t* data, size_t n, int intervalMs, int totalMs) override
    {
        SerialTimeouts timeouts;
        timeouts.readIntervalMs = static_cast<uint32_t>(intervalMs);
        timeouts.readTotalConstantMs = static_cast<uint32_t>(totalMs);
        port_.setTimeouts(timeouts);
        return port_.read(data, n);
    }

private:
    SerialPort port_;
};

}  // namespace

std::unique_ptr<RtuPort> OpenSerialRtuPortAt(const std::string& devicePath, uint32_t lineBaud, int parity,
                                             int stopBits)
{
    // A parity code outside 0..2 is replaced by 0 before Open casts it to SerialParity.
    if (parity < 0 || parity > 2)
        parity = 0;
    auto port = std::make_unique<SerialRtuPort>();
    // When Open fails, the unique_ptr destroys the adapter on return, and its destructor calls
    // close on the port.
    if (!port->Open(devicePath, lineBaud, parity, stopBits))
        return nullptr;
    return port;
}

std::unique_ptr<RtuPort> OpenSerialRtuPort(uint8_t comNumber, uint32_t lineBaud, int parity, int stopBits)
{
    const std::string path = PortCatalog().pathOf(comNumber);
    // An empty path means the catalogue has no device for that number, so nothing is opened.
    if (path.empty())
        return nullptr;
    return OpenSerialRtuPortAt(path, lineBaud, parity, stopBits);
}
