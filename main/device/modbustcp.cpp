#include "main/device/modbustcp.h"

#include "main/device/big_endian.h"
#include "main/device/link_state.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

CModBusTCP g_ModBusTcp;

using namespace big_endian;

namespace {

using Clock = std::chrono::steady_clock;

// A wait bounded by the client's time-out; a non-positive time-out means the construction default.
int Bound(int32_t timeoutMs) { return timeoutMs > 0 ? timeoutMs : 3000; }

// Whether a reply frame (its 6-byte header, then unit and function) answers the request: protocol
// identifier 0, the request's unit identifier and function code. Gateways answer with unit 0 or 255
// whatever unit they forwarded to. Any other reply carries no words the request asked for (input
// registers answering a holding-register read, another instrument's values).
bool AnswersRequest(const uint8_t* reply, const T_tag& tag)
{
    const uint8_t unit = reply[6];
    const bool ourUnit = unit == static_cast<uint8_t>(tag.Slave) || unit == 0 || unit == 255;
    return Word(&reply[2]) == 0 && ourUnit && reply[7] == static_cast<uint8_t>(tag.Function);
}

}  // namespace

std::array<uint8_t, 12> BuildModbusTcpRequest(uint16_t transaction, const T_tag& tag)
{
    std::array<uint8_t, 12> frame{};
    PutWord(&frame[0], transaction);
    PutWord(&frame[2], 0);
    PutWord(&frame[4], 6);
    frame[6] = static_cast<uint8_t>(tag.Slave);
    frame[7] = static_cast<uint8_t>(tag.Function);
    PutWord(&frame[8], static_cast<uint32_t>(tag.Start));
    const uint32_t last = tag.Function <= 3 ? static_cast<uint32_t>(tag.Count)
                                            : static_cast<uint16_t>(tag.Data ? *tag.Data : 0);
    PutWord(&frame[10], last);
    return frame;
}

CModBusTCP::CModBusTCP() = default;

CModBusTCP::~CModBusTCP() { Socket.close(); }

int CModBusTCP::Connect(const std::string& ip, const std::string& port, const std::string& timeoutMs)
{
    std::lock_guard lock(LinkMutex());
    // A connect never leaves an earlier socket behind.
    Socket.close();
    Connected = false;
    const std::optional<int> timeout = NumberText::ParseDecimalInteger(timeoutMs);
    if (!timeout)
        return -6;
    TimeoutMs = *timeout;
    const std::optional<int> portNumber = NumberText::ParseDecimalInteger(port);
    if (!portNumber)
        return -6;
    if (*portNumber < 0 || *portNumber > 65535)
        return -5;
    switch (Socket.connect(ip, static_cast<uint16_t>(*portNumber), Bound(TimeoutMs))) {
    case TcpSocket::ConnectResult::Connected:
        Connected = true;
        return 0;
    case TcpSocket::ConnectResult::NoSocket:
        return -3;
    default:
        return -5;
    }
}

int CModBusTCP::Disconnect()
{
    std::lock_guard lock(LinkMutex());
    Connected = false;
    if (!Socket.isOpen())
        return -1;
    Socket.close();
    return 0;
}

void CModBusTCP::OnWatchdog() { Disconnect(); }

int CModBusTCP::Request(int16_t* destination, const T_tag& tag)
{
    std::lock_guard lock(LinkMutex());
    Destination = destination;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!Connected)
            return -1;
        ++TransactionId;
        const auto transaction = static_cast<uint16_t>(TransactionId);
        if (!Send(tag, transaction))
            continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(PauseBeforeReceiveMs));
        if (Receive(transaction, tag))
            return 0;
    }
    return -1;
}

bool CModBusTCP::Send(const T_tag& tag, uint16_t transaction)
{
    // A reply that came after its attempt had ended is thrown away (one read, as it waits).
    Socket.receive(Reply.data(), 65535, ReceiveTimeoutMs);
    const auto frame = BuildModbusTcpRequest(transaction, tag);
    if (Socket.send(frame.data(), frame.size(), Bound(TimeoutMs)))
        return true;
    if (Socket.lastError() == ETIMEDOUT)
        OnWatchdog();
    return false;
}

// Reads one reply frame into Reply: its 6-byte header, then the length the header gives. False when
// either part is short.
bool CModBusTCP::ReceiveFrame(long& length)
{
    if (Socket.receiveAll(Reply.data(), 6, ReceiveTimeoutMs) < 6)
        return false;
    length = Word(&Reply[4]);
    const long got = length > 0 ? Socket.receiveAll(&Reply[6], static_cast<size_t>(length), ReceiveTimeoutMs) : 0;
    return got >= 3 && got == length;
}

bool CModBusTCP::Receive(uint16_t transaction, const T_tag& tag)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(Bound(TimeoutMs));
    for (;;) {
        long length = 0;
        if (!ReceiveFrame(length))
            return false;
        // A reply to an earlier request (a late one) is skipped; the right one may follow it.
        if (Word(&Reply[0]) != transaction) {
            if (Clock::now() >= deadline) {
                OnWatchdog();
                return false;
            }
            continue;
        }
        const uint8_t* body = &Reply[6];
        if (body[1] > 128 || length <= 3)
            return false;
        if (!AnswersRequest(&Reply[0], tag))
            return false;
        // A reply must carry exactly the registers asked: a short one would leave the missing
        // words as zeros under a fresh time stamp.
        const long words = std::max<int32_t>(tag.Count, 0);
        if (length != 3 + 2 * words || body[2] != 2 * words)
            return false;
        for (long i = 0; Destination && i < words; ++i)
            Destination[i] = static_cast<int16_t>(Word(body + 3 + 2 * i));
        return true;
    }
}

bool IsTcpConnected() { return g_ModBusTcp.IsConnected(); }
