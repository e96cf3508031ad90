#include "main/device/modbustcp.h"

#include "main/device/big_endian.h"
#include "main/device/link_state.h"
#include "platform/number_text.h"

#include <cerrno>
#include <chrono>
#include <thread>

CModBusTCP g_ModBusTcp;

using namespace big_endian;

namespace {

using Clock = std::chrono::steady_clock;

// A wait bounded by the client's time-out; a non-positive time-out means the construction default.
int Bound(int32_t timeoutMs) { return timeoutMs > 0 ? timeoutMs : 3000; }

}  // namespace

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
    std::array<uint16_t, Attempts> sent{};
    size_t sentCount = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!Connected)
            return -1;
        // What waits before the first send can only answer earlier requests: it is thrown away
        // (one read, as it waits). Before a later send it may hold the reply to an earlier attempt
        // that came after its attempt had ended: that reply answers this request.
        if (attempt == 0)
            Socket.receive(Reply.data(), 65535, ReceiveTimeoutMs);
        else if (Receive(std::span(sent.data(), sentCount), tag))
            return 0;
        ++TransactionId;
        const auto transaction = static_cast<uint16_t>(TransactionId);
        if (!Send(tag, transaction))
            continue;
        sent[sentCount++] = transaction;
        std::this_thread::sleep_for(std::chrono::milliseconds(PauseBeforeReceiveMs));
        if (Receive(std::span(sent.data(), sentCount), tag))
            return 0;
    }
    return -1;
}

bool CModBusTCP::Send(const T_tag& tag, uint16_t transaction)
{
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
    constexpr long header = ModbusTcpHeaderSize;
    if (Socket.receiveAll(Reply.data(), header, ReceiveTimeoutMs) < header)
        return false;
    length = Word(&Reply[4]);
    const long got = length > 0 ? Socket.receiveAll(&Reply[header], static_cast<size_t>(length), ReceiveTimeoutMs) : 0;
    return got >= 3 && got == length;
}

// Reads reply frames until one answers the request or is refused, passing over replies to earlier
// requests; each read waits at most the receive time-out.
bool CModBusTCP::Receive(std::span<const uint16_t> sent, const T_tag& tag)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(Bound(TimeoutMs));
    for (;;) {
        long length = 0;
        if (!ReceiveFrame(length))
            return false;
        const std::span frame(Reply.data(), ModbusTcpHeaderSize + static_cast<size_t>(length));
        switch (JudgeModbusTcpReply(frame, tag, sent)) {
        case TcpReply::Answer:
            StoreModbusTcpWords(frame, tag, Destination);
            return true;
        case TcpReply::Refused:
            return false;
        case TcpReply::OtherRequest:
            if (Clock::now() >= deadline) {
                OnWatchdog();
                return false;
            }
            break;
        }
    }
}

bool IsTcpConnected() { return g_ModBusTcp.IsConnected(); }
