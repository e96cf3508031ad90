#include "main/device/modbustcp.h"

#include "main/device/big_endian.h"
#include "main/device/link_state.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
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
    // What is known of a peer's line holds for that peer alone, and for as long as it takes
    // connections.
    const std::string peer = ip + ':' + std::to_string(*portNumber);
    if (peer != PeerAddress) {
        Line.Forget();
        PeerAddress = peer;
    }
    switch (Socket.connect(ip, static_cast<uint16_t>(*portNumber), Bound(TimeoutMs))) {
    case TcpSocket::ConnectResult::Connected:
        Connected = true;
        return 0;
    case TcpSocket::ConnectResult::NoSocket:
        return -3;
    default:
        Line.Forget();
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
// the replies still due on it and waits for the line to be free (see AwaitLine). A stalled one is
// closed at once; the next request waits for what its line is foreseen to hold.
void CModBusTCP::Close(AwaitDue awaitDue)
{
    if (awaitDue == AwaitDue::Yes && Connected)
        AwaitLine(GatewayLine::Before::Closing);
    Connected = false;
    Line.ConnectionClosed();
    Socket.close();
}

int CModBusTCP::Request(int16_t* destination, const T_tag& tag)
{
    std::lock_guard lock(LinkMutex());
    Destination = destination;
    std::array<uint16_t, Attempts> sent{};
    size_t sentCount = 0;
    std::optional<Clock::time_point> firstSent;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!Connected)
            return -1;
        // What waits before the first send can only answer earlier requests: it is thrown away
        // (one read, as it waits). Before a later send it may hold the reply to an earlier attempt
        // that came after its attempt had ended: that reply answers this request.
        if (attempt == 0) {
            AwaitLine(GatewayLine::Before::Sending);
            Socket.receive(Reply.data(), 65535, ReceiveTimeoutMs);
        } else if (Receive(std::span(sent.data(), sentCount), tag)) {
            return 0;
        }
        // A later attempt to a peer known to serve one request at a time sends no copy while the
        // one in its line is foreseen to answer in time (see GatewayLine); it still pauses and reads.
        if (!firstSent || !Line.HoldsCopyBack(*firstSent, Clock::now())) {
            ++TransactionId;
            const auto transaction = static_cast<uint16_t>(TransactionId);
            if (!Send(tag, transaction))
                continue;
            sent[sentCount++] = transaction;
            const auto now = Clock::now();
            Line.Sent(transaction, now);
            firstSent = firstSent.value_or(now);
        }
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
// the header gives. Nothing when no byte came in that time; broken when either part is short or the
// connection closed. `came` tells whether the frame came while it was awaited.
CModBusTCP::Frame CModBusTCP::ReceiveFrame(long& length, int headerWaitMs, GatewayLine::Came& came)
{
    constexpr long header = ModbusTcpHeaderSize;
    const auto asked = Clock::now();
    const long head = Socket.receiveAll(Reply.data(), header, headerWaitMs);
    const bool waited = Clock::now() - asked >= std::chrono::milliseconds(1);
    came = waited ? GatewayLine::Came::AsRead : GatewayLine::Came::Earlier;
    if (head == 0)
        return Frame::Nothing;
    if (head < header)
        return Frame::Broken;
    length = Word(&Reply[4]);
    const long got = length > 0 ? Socket.receiveAll(&Reply[header], static_cast<size_t>(length), ReceiveTimeoutMs) : 0;
    return got >= 3 && got == length ? Frame::Whole : Frame::Broken;
}

// Reads reply frames until one answers the request or is refused, passing over replies to earlier
// requests; each read waits at most the receive time-out.
bool CModBusTCP::Receive(std::span<const uint16_t> sent, const T_tag& tag)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(Bound(TimeoutMs));
    for (;;) {
        long length = 0;
        GatewayLine::Came came{};
        if (ReceiveFrame(length, ReceiveTimeoutMs, came) != Frame::Whole)
            return false;
        Line.Heard(Word(&Reply[0]), Clock::now(), came);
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

// Takes the replies still due to earlier attempts, passing over any other, for as long as the line
// tells (GatewayLine): until none is due and a peer that serves one request at a time has served
// every attempt sent to it. Each socket wait is bounded by the time-out; a closed connection or a
// broken frame ends the wait at once.
void CModBusTCP::AwaitLine(GatewayLine::Before before)
{
    const auto started = Clock::now();
    for (;;) {
        const auto until = Line.WaitUntil(before);
        const auto now = Clock::now();
        if (!until || *until <= now)
            break;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - now).count();
        long length = 0;
        GatewayLine::Came came{};
        const Frame frame = ReceiveFrame(length, static_cast<int>(std::min<long long>(left, Bound(TimeoutMs))), came);
        if (frame == Frame::Broken)
            break;
        if (frame == Frame::Whole)
            Line.Heard(Word(&Reply[0]), Clock::now(), came);
    }
    Line.WaitEnded(started);
}

bool IsTcpConnected() { return g_ModBusTcp.IsConnected(); }
