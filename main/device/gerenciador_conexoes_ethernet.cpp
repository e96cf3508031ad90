/*
 * Wraps the single Modbus TCP client g_ModBusTcp behind a manager held in g_TcpLink. OpenTcpLink
 * and CloseTcpLink replace or drop that manager and keep g_LinkKind and g_DriverExists in step,
 * each under LinkMutex. Reads go through ViaEthernet, which turns each register read into Request
 * with function 3 and the manager's Slave, so the shared ReadBitsVia, ReadRegisterVia and
 * ReadTextVia helpers work over this link.
 */
#include "main/device/gerenciador_conexoes_ethernet.h"

#include "main/device/link_state.h"
#include "main/device/modbustcp.h"
#include "main/device/register_reads.h"

#include <utility>

std::unique_ptr<CGerenciadorConexoesEthernet> g_TcpLink;

CGerenciadorConexoesEthernet::CGerenciadorConexoesEthernet(std::string ip, std::string port, std::string timeoutMs,
                                                           std::string fourth)
    : Ip(std::move(ip)), Port(std::move(port)), Fourth(std::move(fourth)), TimeoutMs(std::move(timeoutMs))
{
}

bool CGerenciadorConexoesEthernet::Connect() { return g_ModBusTcp.Connect(Ip, Port, TimeoutMs) == 0; }

bool CGerenciadorConexoesEthernet::Disconnect() { return g_ModBusTcp.Disconnect() == 0; }

bool CGerenciadorConexoesEthernet::Request(int16_t slave, int16_t function, int16_t* destination, int16_t count,
                                           int16_t start)
{
    // The lock is held across both series and the reconnections between them, so no other caller
    // uses the client between a failed series and its reconnect.
    std::lock_guard lock(LinkMutex());
    T_tag tag;
    tag.Start = start;
    tag.Count = count;
    tag.Function = function;
    tag.Slave = slave;
    // If the first series fails, the reconnect succeeds and the second series fails, the link is
    // reconnected once more and false comes from the end of the loop. A failed reconnect gives
    // false at once.
    for (int series = 0; series < 2; ++series) {
        if (g_ModBusTcp.Request(destination, tag) == 0)
            return true;
        if (!Disconnect() || !Connect())
            return false;
    }
    return false;
}

namespace {
RegisterRequest ViaEthernet(CGerenciadorConexoesEthernet& manager)
{
    // The manager is captured by reference, so the returned function is only valid while the
    // manager lives; here it lives only for one ReadXVia call.
    return [&manager](int16_t* destination, int16_t count, int16_t start) {
        return manager.Request(manager.Slave, 3, destination, count, start);
    };
}
}  // namespace

std::vector<bool> CGerenciadorConexoesEthernet::ReadBits(int start, int16_t count)
{
    return ReadBitsVia(ViaEthernet(*this), start, count);
}

int16_t CGerenciadorConexoesEthernet::ReadRegister(int start) { return ReadRegisterVia(ViaEthernet(*this), start); }

std::string CGerenciadorConexoesEthernet::ReadText(int start, int16_t count)
{
    return ReadTextVia(ViaEthernet(*this), start, count);
}

bool OpenTcpLink(const std::string& ip, const std::string& port, const std::string& timeoutMs)
{
    std::lock_guard lock(LinkMutex());
    if (g_TcpLink)
        CloseTcpLink();
    g_TcpLink = std::make_unique<CGerenciadorConexoesEthernet>(ip, port, timeoutMs, "1");
    const bool connected = g_TcpLink->Connect();
    // g_DriverExists follows the connect result, but g_TcpLink keeps the new manager even when the
    // connect fails.
    g_DriverExists = connected;
    if (connected)
        g_LinkKind = LinkModbusTcp;
    return connected;
}

void CloseTcpLink()
{
    std::lock_guard lock(LinkMutex());
    // The shared client is disconnected even when no manager exists.
    g_ModBusTcp.Disconnect();
    g_TcpLink.reset();
    g_LinkKind = LinkNone;
    g_DriverExists = false;
}
