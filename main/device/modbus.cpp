/*
 * Serial Modbus RTU master built on one shared request block and one port handle. The open and
 * close functions swap the port under LinkMutex. Callers fill g_Request with SetRequest, then
 * Transact runs one RTU exchange with timing derived from the stored baud and extra time-out.
 * Repeat retries until RtuOk.
 */
#include "main/device/modbus.h"

#include "main/device/rtu_transaction.h"
#include "main/device/serial_rtu_port.h"

#include <array>

MODBUS_REQUEST g_Request;

namespace {

std::unique_ptr<RtuPort> g_ComHandle;
std::array<uint8_t, RtuFrameSize> g_Frame;

int Transact(bool write)
{
    std::lock_guard lock(LinkMutex());
    if (!g_ComHandle)
        return g_Request.LastStatus = RtuTimeout;
    // Timing is recomputed on each transaction from the baud and time-out last stored.
    const RtuTiming timing = RtuTimingFor(g_DrvPar.Baud, g_TimeoutMs.load());
    return RunRtuTransaction(*g_ComHandle, g_Request, write, timing, g_Frame.data());
}

bool Repeat(int tries, bool write)
{
    for (int i = 0; i < tries; ++i)
        if (Transact(write) == RtuOk)
            return true;
    return false;
}

}  // namespace

void AttachRtuPort(std::unique_ptr<RtuPort> port)
{
    std::lock_guard lock(LinkMutex());
    g_ComHandle = std::move(port);
}

bool OpenPort(DRVPAR* parameters)
{
    std::lock_guard lock(LinkMutex());
    auto port = OpenSerialRtuPort(parameters->Port, RtuLineBaud(parameters->Baud), g_Parity.load(), g_StopBits.load());
    // On failure any previously attached port handle stays attached.
    if (!port)
        return true;
    g_ComHandle = std::move(port);
    return false;
}

void ClosePort()
{
    std::lock_guard lock(LinkMutex());
    if (!g_ComHandle)
        return;
    g_ComHandle->SetRts(false);
    g_ComHandle->PurgeTransmit();
    g_ComHandle->ClearReceive();
    g_ComHandle.reset();
}

int ReadWords() { return Transact(false); }

int WriteWords() { return Transact(true); }

bool OpenSerialLink(uint8_t port, int16_t baud)
{
    std::lock_guard lock(LinkMutex());
    g_DrvPar.Port = port;
    g_DrvPar.Baud = static_cast<uint16_t>(baud);
    // g_DriverExists follows the open result, so a failed reopen marks the link closed while
    // g_LinkKind keeps its earlier value.
    const bool opened = !OpenPort(&g_DrvPar);
    g_DriverExists = opened;
    if (opened)
        g_LinkKind = LinkSerial;
    return opened;
}

void CloseSerialLink()
{
    std::lock_guard lock(LinkMutex());
    if (g_DriverExists)
        ClosePort();
    // Kind and flag are reset even when no driver was open.
    g_LinkKind = LinkNone;
    g_DriverExists = false;
}

void SetRequest(int16_t slave, int16_t function, uint32_t start, uint32_t count, int16_t value,
                int16_t* destination)
{
    g_Request.Slave = slave;
    g_Request.Function = function;
    g_Request.Start = start;
    g_Request.Count = count;
    g_Request.Value = value;
    g_Request.Destination = destination;
}

bool SerialReadRegisters(int16_t slave, int16_t function, uint16_t start, uint16_t count, int16_t* destination)
{
    std::lock_guard lock(LinkMutex());
    // The lock is taken before SetRequest, so no other thread can refill g_Request between the
    // filling and the retries.
    SetRequest(slave, function, start, count, 0, destination);
    return Repeat(SerialReadTries, false);
}

bool SerialWriteRegister(int16_t slave, int16_t function, uint16_t start, int16_t value)
{
    std::lock_guard lock(LinkMutex());
    SetRequest(slave, function, start, 1, value, nullptr);
    return Repeat(SerialWriteTries, true);
}
