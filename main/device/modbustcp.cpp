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

}  // namespace

CModBusTCP::CModBusTCP() = default;

CModBusTCP::~CModBusTCP() { Socket.close(); }

int CModBusTCP::Connect(const std::string& ip, const std::string& port, const std::string& timeoutMs)
{
    std::lock_guard lock(LinkMutex());
    // A connect never leaves an earlier socket behind.
    Close(AwaitDue::Yes);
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
        LastReplyAt = Clock::now();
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
    const bool open = Socket.isOpen();
    Close(AwaitDue::Yes);
    return open ? 0 : -1;
}

void CModBusTCP::OnWatchdog()
{
    std::lock_guard lock(LinkMutex());
    Close(AwaitDue::No);
}

// A gateway serves the requests it was sent whatever becomes of their connection, and the first
// request of the next connection would wait behind them: a connection closed on purpose first takes
// the replies still due on it (see AwaitRepliesStillDue). A stalled one is closed at once.
void CModBusTCP::Close(AwaitDue awaitDue)
{
    if (awaitDue == AwaitDue::Yes && Connected)
        AwaitRepliesStillDue();
    Connected = false;
    Unanswered.clear();
    Socket.close();
}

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
        if (attempt == 0) {
            AwaitRepliesStillDue();
            Socket.receive(Reply.data(), 65535, ReceiveTimeoutMs);
        } else if (Receive(std::span(sent.data(), sentCount), tag)) {
            return 0;
        }
        ++TransactionId;
        const auto transaction = static_cast<uint16_t>(TransactionId);
        if (!Send(tag, transaction))
            continue;
        sent[sentCount++] = transaction;
        Unanswered.push_back(transaction);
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

// Reads one reply frame into Reply: its 6-byte header, awaited at most headerWaitMs, then the length
// the header gives. False when either part is short.
bool CModBusTCP::ReceiveFrame(long& length, int headerWaitMs)
{
    constexpr long header = ModbusTcpHeaderSize;
    if (Socket.receiveAll(Reply.data(), header, headerWaitMs) < header)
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
        if (!ReceiveFrame(length, ReceiveTimeoutMs))
            return false;
        Heard(Word(&Reply[0]));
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

// A gateway in front of a serial line serves the requests it gets one at a time and answers each in
// turn, also the later attempts of a request it had already answered: their replies come one service
// time apart, ahead of anything sent after them. They are read and passed over before the next
// request is sent, each awaited at most one reply window after the reply before it came, so that
// they never take that request's window; once none comes in that time (the peer drops requests it
// gets while busy, or has gone silent), the rest are given up. A closed connection or a broken frame
// ends the wait at once, and so does a frame answering none of them once the time is up.
void CModBusTCP::AwaitRepliesStillDue()
{
    while (!Unanswered.empty()) {
        const auto left = LastReplyAt + std::chrono::milliseconds(ReplyWindowMs) - Clock::now();
        const auto waitMs =
            std::clamp<long long>(std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0, Bound(TimeoutMs));
        long length = 0;
        if (!ReceiveFrame(length, static_cast<int>(waitMs)) || (!Heard(Word(&Reply[0])) && waitMs == 0))
            break;
    }
    Unanswered.clear();
}

// Notes a reply frame's transaction identifier; true when it answers an attempt still unanswered.
bool CModBusTCP::Heard(uint16_t transaction)
{
    const auto it = std::find(Unanswered.begin(), Unanswered.end(), transaction);
    if (it == Unanswered.end())
        return false;
    Unanswered.erase(it);
    LastReplyAt = Clock::now();
    return true;
}

bool IsTcpConnected() { return g_ModBusTcp.IsConnected(); }
