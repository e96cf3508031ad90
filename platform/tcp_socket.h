#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

// A TCP client connection (IPv4): the stand-in of a Windows Sockets stream socket. Connect is bounded
// by a time-out; every wait is a poll() with a time-out; no call blocks forever.
//
// One thread owns the socket and is the only one that connects, sends, receives and closes.
// Another thread (a watchdog) may call interrupt(): it shuts the connection down, so a call blocked
// in the owner fails at once, and the owner closes afterwards. The descriptor is never leaked,
// whatever fails, and is not inherited by started programs.
class TcpSocket {
public:
    enum class ConnectResult {
        Connected,
        BadAddress,  // the address is not dotted-decimal IPv4 or the port is 0
        NoSocket,    // the system gave no socket
        Failed,      // refused, unreachable or reset
        TimedOut,    // no answer within the time-out
    };

    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Connects to ipv4:port within timeoutMs; an open connection is closed first.
    ConnectResult connect(const std::string& ipv4, std::uint16_t port, int timeoutMs);

    // Sends every byte, waiting at most timeoutMs for room; false on an error, a time-out or a
    // closed connection.
    bool send(const std::uint8_t* data, std::size_t size, int timeoutMs = 5000);

    // One receive, as recv() with a receive time-out: waits at most timeoutMs for data, then takes
    // what is there, up to size bytes. Returns the count, 0 on a time-out, -1 when the peer closed
    // the connection or on an error (see peerClosed()).
    long receive(std::uint8_t* buffer, std::size_t size, int timeoutMs);

    // Receives until size bytes arrived or timeoutMs passed in all; returns the count received
    // (less than size on a time-out), or -1 on an error or a close before anything arrived.
    long receiveAll(std::uint8_t* buffer, std::size_t size, int timeoutMs);

    // Drops whatever has already arrived and waits unread; returns how many bytes were dropped.
    std::size_t discardPending();

    // Shuts the connection down from any thread; the owner still calls close().
    void interrupt();

    // Closes the connection; harmless when it is not open. Owner thread only.
    void close();

    bool isOpen() const { return fd_.load() >= 0; }
    bool peerClosed() const { return peerClosed_; }
    int lastError() const { return lastError_; }

private:
    std::atomic<int> fd_{-1};
    std::mutex closing_;  // keeps interrupt() off a descriptor number close() has given back
    bool peerClosed_ = false;
    int lastError_ = 0;
};
