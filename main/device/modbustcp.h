#pragma once

#include "main/device/gateway_line.h"
#include "main/device/modbus_tcp_frame.h"
#include "platform/tcp_socket.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>

// The program's Modbus TCP client. It owns the one TCP socket of the link; every call runs on the
// calling thread under the link mutex, and the socket is closed only there. Each socket wait is
// bounded by TimeoutMs; when that deadline passes the client closes the socket itself (the
// watchdog) and later attempts fail at once.
class CModBusTCP {
public:
    CModBusTCP();
    ~CModBusTCP();

    // 0 connected; -3 no socket; -5 the connection failed (refused, unreachable, not within the
    // time-out, bad address); -6 a time-out or port text that is not a number. A connection that
    // was open is closed first.
    int Connect(const std::string& ip, const std::string& port, const std::string& timeoutMs);
    // Up to four attempts of send, 30 ms pause, receive. 0 when a reply to one of these attempts
    // arrived that answers the request (JudgeModbusTcpReply), and its words are in destination; -1
    // otherwise. A reply that comes after its own attempt has ended is read by a later attempt of
    // the same request; replies to earlier requests are passed over. Before the first send the client
    // waits for the replies still due to earlier attempts and for a peer that serves one request at a
    // time to have served them (see GatewayLine), so that such a peer never pushes a request out of
    // its window; to such a peer a later attempt sends no copy while the one in its line is foreseen
    // to be answered within the window.
    int Request(int16_t* destination, const T_tag& tag);
    // 0 when an open socket was closed, -1 when there was none to close. The replies still due to
    // the connection's requests are taken first, and a peer that serves one at a time is left free.
    int Disconnect();
    bool IsConnected() const { return Connected.load(); }
    // What happens when a socket wait overruns TimeoutMs: the connection is dropped.
    void OnWatchdog();

    static constexpr int Attempts = 4;
    static constexpr int PauseBeforeReceiveMs = 30;
    static constexpr int ReceiveTimeoutMs = 10;
    // How long a request waits for a reply to its first attempt: the pause and the receive of every
    // attempt, and the receive before each later send.
    static constexpr int ReplyWindowMs =
        Attempts * (PauseBeforeReceiveMs + ReceiveTimeoutMs) + (Attempts - 1) * ReceiveTimeoutMs;
    // A peer slower than this a request is taken as stalled, not as a slow line.
    static constexpr int SlowestLinePaceMs = 1000;

    int32_t TransactionId = 0;
    int32_t TimeoutMs = 3000;
    int16_t* Destination = nullptr;
    std::atomic<bool> Connected{false};

private:
    bool Send(const T_tag& tag, uint16_t transaction);
    bool Receive(std::span<const uint16_t> sent, const T_tag& tag);
    enum class Frame { Whole, Nothing, Broken };
    Frame ReceiveFrame(long& length, int headerWaitMs, GatewayLine::Came& came);
    void AwaitLine(GatewayLine::Before before);
    enum class AwaitDue { No, Yes };
    void Close(AwaitDue awaitDue);

    TcpSocket Socket;
    std::array<uint8_t, 6 + 65535> Reply{};
    // The attempts the peer may still be serving, kept over reconnections to the same peer.
    GatewayLine Line{GatewayLine::Duration{ReplyWindowMs}, GatewayLine::Duration{SlowestLinePaceMs}, Attempts};
    std::string PeerAddress;
};

extern CModBusTCP g_ModBusTcp;

bool IsTcpConnected();
