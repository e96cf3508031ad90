#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A connection manager over the process's serial link, with the same operations as the Modbus TCP
// manager, so a caller can work over either link. Parity, stop bits and time-out are kept but the
// link applies its own settings (g_Parity, g_StopBits, g_TimeoutMs).
class CGerenciadorConexoesSeriais {
public:
    CGerenciadorConexoesSeriais(std::string port, int baudIndex, int16_t slave, int timeoutMs, int stopBits,
                                int parity, int retries);

    // Opens the serial link on the COM number of the port text at the baud of BaudIndex. False when
    // the port text names no number or the port does not open.
    bool Connect();
    // Closes the serial link; always true.
    bool Disconnect();
    // Reads count registers from start (up to three tries).
    bool Request(int16_t slave, int16_t function, int16_t* destination, int16_t count, int16_t start);

    std::vector<bool> ReadBits(int start, int16_t count);
    int16_t ReadRegister(int start);
    std::string ReadText(int start, int16_t count);

    std::string Port;
    int32_t BaudIndex = 0;
    int32_t Retries = 3;
    int32_t Parity = 0;
    int32_t StopBits = 0;
    int32_t TimeoutMs = 0;
    int32_t Slave = 0;
};

// 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 for 0..7; 0 outside.
int32_t BaudOfIndex(int32_t baudIndex);
// The number of a port text "COM<n>"; -1 when no number follows "COM".
int ComNumberOf(const std::string& port);
