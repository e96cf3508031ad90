#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Stands in front of the one Modbus TCP client: keeps address, port and time-out texts, connects
// and disconnects the client, and turns a failed request into a reconnection and a second series.
class CGerenciadorConexoesEthernet {
public:
    CGerenciadorConexoesEthernet(std::string ip, std::string port, std::string timeoutMs, std::string fourth);

    bool Connect();
    bool Disconnect();
    // A series of attempts; when it fails, reconnect and make one more series; when that fails too,
    // reconnect again and give false. False as well as soon as a reconnection fails.
    bool Request(int16_t slave, int16_t function, int16_t* destination, int16_t count, int16_t start);
    void SetSlave(int16_t slave) { Slave = slave; }

    std::vector<bool> ReadBits(int start, int16_t count);
    int16_t ReadRegister(int start);
    std::string ReadText(int start, int16_t count);

    std::string Ip;
    std::string Port;
    std::string Fourth;  // kept, never read
    std::string TimeoutMs;
    int16_t Slave = 0;
};

// The main link's manager, or null.
extern std::unique_ptr<CGerenciadorConexoesEthernet> g_TcpLink;

// Closes a previous main link, makes a new manager and connects it; the link is Modbus TCP and open
// on success. The manager stays after a failed connect.
bool OpenTcpLink(const std::string& ip, const std::string& port, const std::string& timeoutMs);
// Disconnects the client and drops the manager; no link is open afterwards.
void CloseTcpLink();
