/*
 * Serial counterpart of the Ethernet manager. Connect turns the port text into a COM number and
 * the baud index into a baud, then opens the process's serial link. Request hands reads to
 * SerialReadRegisters, and the read helpers go through ViaSerial with function 3 and the manager's
 * Slave. Parity, StopBits, TimeoutMs and Retries are stored, but this code never passes them to
 * the link.
 */
#include "main/device/gerenciador_conexoes_seriais.h"

#include "main/device/modbus.h"
#include "main/device/register_reads.h"

#include <array>
#include <utility>

int32_t BaudOfIndex(int32_t baudIndex)
{
    // Index 3 gives 9600; -1 or 8 gives 0.
    static constexpr std::array<int32_t, 8> bauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    return baudIndex >= 0 && baudIndex < static_cast<int32_t>(bauds.size()) ? bauds[baudIndex] : 0;
}

int ComNumberOf(const std::string& port)
{
    // A length of 4 to 6 admits "COM" followed by one to three digits. "COM12" gives 12, "COM007"
    // gives 7, and "COM", "com3", "COM3a" and "COM1234" give -1; "COM300" passes here but fails
    // the range check below.
    if (port.size() < 4 || port.size() > 6 || port.compare(0, 3, "COM") != 0)
        return -1;
    int number = 0;
    for (size_t i = 3; i < port.size(); ++i) {
        if (port[i] < '0' || port[i] > '9')
            return -1;
        number = number * 10 + (port[i] - '0');
    }
    return number <= 255 ? number : -1;
}

CGerenciadorConexoesSeriais::CGerenciadorConexoesSeriais(std::string port, int baudIndex, int16_t slave,
                                                         int timeoutMs, int stopBits, int parity, int retries)
    : Port(std::move(port)), BaudIndex(baudIndex), Retries(retries), Parity(parity), StopBits(stopBits),
      TimeoutMs(timeoutMs), Slave(slave)
{
}

bool CGerenciadorConexoesSeriais::Connect()
{
    const int number = ComNumberOf(Port);
    if (number < 0)
        return false;
    // 115200 does not fit the 16-bit baud; like every baud outside the accepted set it opens at 115200.
    return OpenSerialLink(static_cast<uint8_t>(number), static_cast<int16_t>(BaudOfIndex(BaudIndex)));
}

bool CGerenciadorConexoesSeriais::Disconnect()
{
    // The result is true whatever state the link was in.
    CloseSerialLink();
    return true;
}

bool CGerenciadorConexoesSeriais::Request(int16_t slave, int16_t function, int16_t* destination, int16_t count,
                                          int16_t start)
{
    // A negative start or count wraps on the cast; a start of -1 is sent as 65535.
    return SerialReadRegisters(slave, function, static_cast<uint16_t>(start), static_cast<uint16_t>(count),
                               destination);
}

namespace {
RegisterRequest ViaSerial(CGerenciadorConexoesSeriais& manager)
{
    return [&manager](int16_t* destination, int16_t count, int16_t start) {
        // Slave is 32-bit here and is narrowed to the 16-bit slave argument.
        return manager.Request(static_cast<int16_t>(manager.Slave), 3, destination, count, start);
    };
}
}  // namespace

std::vector<bool> CGerenciadorConexoesSeriais::ReadBits(int start, int16_t count)
{
    return ReadBitsVia(ViaSerial(*this), start, count);
}

int16_t CGerenciadorConexoesSeriais::ReadRegister(int start) { return ReadRegisterVia(ViaSerial(*this), start); }

std::string CGerenciadorConexoesSeriais::ReadText(int start, int16_t count)
{
    return ReadTextVia(ViaSerial(*this), start, count);
}
