/*
 * Client TCP connections over non-blocking POSIX sockets, where every wait is a poll() against a
 * deadline taken from steady_clock. connect creates the socket non-blocking and waits for it to
 * become writable. send, receive and discardPending try the socket first and poll only when it
 * would block. fd_ is atomic, and close() and interrupt() take the same mutex, so a shutdown from
 * another thread never meets a descriptor that close() is releasing.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Rounds up, so a deadline 2.3 ms away gives 3 rather than 2 and a fraction of a millisecond never
// becomes a zero-time poll before the deadline. The cap of 1000000 ms keeps the result within int.
int msUntil(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0)
        return 0;
    return left > 1000000 ? 1000000 : static_cast<int>(left);
}

// A negative time-out counts as zero: one attempt and no wait.
SteadyClock::time_point after(int ms) { return SteadyClock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms); }

// Waits for events on fd until deadline; >0 ready, 0 time-out, <0 error (errno set).
int waitFor(int fd, short events, SteadyClock::time_point deadline) {
    // A signal that interrupts poll restarts it with the time left until the same deadline, not
    // with a fresh time-out.
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, msUntil(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        return r;
    }
}

}  // namespace

TcpSocket::~TcpSocket() { close(); }

TcpSocket::ConnectResult TcpSocket::connect(const std::string& ipv4, std::uint16_t port, int timeoutMs) {
    close();
    // A reused object starts over: the old connection is closed and the earlier peer close is
    // forgotten.
    peerClosed_ = false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Port 0 is refused, and so is any text inet_pton cannot read as dotted-decimal IPv4;
    // lastError_ then holds EINVAL.
    if (port == 0 || ::inet_pton(AF_INET, ipv4.c_str(), &address.sin_addr) != 1) {
        lastError_ = EINVAL;
        return ConnectResult::BadAddress;
    }
    // Created non-blocking, so connect below returns at once with EINPROGRESS instead of waiting
    // for the handshake.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lastError_ = errno;
        return ConnectResult::NoSocket;
    }
    // TCP_NODELAY sends small writes at once; its result is not checked.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    ConnectResult result = ConnectResult::Connected;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS) {
            lastError_ = errno;
            result = ConnectResult::Failed;
        } else {
            // Writable means the handshake has ended, in success or failure; SO_ERROR then tells
            // which.
            const int ready = waitFor(fd, POLLOUT, after(timeoutMs));
            int err = 0;
            socklen_t len = sizeof err;
            if (ready == 0) {
                lastError_ = ETIMEDOUT;
                result = ConnectResult::TimedOut;
            } else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
                // When poll or getsockopt itself failed, errno holds the reason; otherwise the
                // reason is the connect error taken from SO_ERROR.
                lastError_ = ready < 0 || err == 0 ? errno : err;
                result = ConnectResult::Failed;
            }
        }
    }
    // Every failure closes the new descriptor here, so none is kept.
    if (result != ConnectResult::Connected) {
        ::close(fd);
        return result;
    }
    lastError_ = 0;
    fd_ = fd;
    return result;
}

bool TcpSocket::send(const std::uint8_t* data, std::size_t size, int timeoutMs) {
    const int fd = fd_.load();
    if (fd < 0) {
        lastError_ = ENOTCONN;
        return false;
    }
    // One deadline covers the whole buffer, so several short waits share timeoutMs.
    const auto deadline = after(timeoutMs);
    std::size_t done = 0;
    while (done < size) {
        // With MSG_NOSIGNAL, a closed peer makes send fail with EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            lastError_ = errno;
            return false;
        }
        // Reached only when the socket accepted nothing (would block, or 0 bytes); the loop then
        // waits for room until the shared deadline.
        const int ready = waitFor(fd, POLLOUT, deadline);
        if (ready <= 0) {
            lastError_ = ready == 0 ? ETIMEDOUT : errno;
            return false;
        }
    }
    return true;
}

long TcpSocket::receive(std::uint8_t* buffer, std::size_t size, int timeoutMs) {
    const int fd = fd_.load();
    if (fd < 0) {
        lastError_ = ENOTCONN;
        return -1;
    }
    const auto deadline = after(timeoutMs);
    for (;;) {
        // Tries first, so data that has already arrived is returned without polling.
        const ssize_t n = ::recv(fd, buffer, size, 0);
        if (n > 0)
            return static_cast<long>(n);
        // Zero bytes with a nonzero size is the peer's orderly close; with size 0, a zero is only
        // the empty read.
        if (n == 0 && size > 0) {
            peerClosed_ = true;
            return -1;
        }
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            lastError_ = errno;
            return -1;
        }
        // After the wait the loop tries recv again; on a time-out it reports 0 bytes.
        const int ready = waitFor(fd, POLLIN, deadline);
        if (ready == 0)
            return 0;
        if (ready < 0) {
            lastError_ = errno;
            return -1;
        }
    }
}

long TcpSocket::receiveAll(std::uint8_t* buffer, std::size_t size, int timeoutMs) {
    const auto deadline = after(timeoutMs);
    std::size_t got = 0;
    while (got < size) {
        // Each receive gets only the time left until the shared deadline.
        const long n = receive(buffer + got, size - got, msUntil(deadline));
        // Data already received is returned even if the connection then closed or failed; -1 only
        // when nothing arrived.
        if (n < 0)
            return got > 0 ? static_cast<long>(got) : -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

std::size_t TcpSocket::discardPending() {
    const int fd = fd_.load();
    std::size_t dropped = 0;
    std::uint8_t scratch[4096];
    while (fd >= 0) {
        // MSG_DONTWAIT means this never waits: reading stops at the first would-block, error or
        // close, and with no descriptor nothing is dropped.
        const ssize_t n = ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT);
        if (n <= 0) {
            if (n == 0)
                peerClosed_ = true;
            break;
        }
        dropped += static_cast<std::size_t>(n);
    }
    return dropped;
}

void TcpSocket::interrupt() {
    const std::lock_guard<std::mutex> lock(closing_);
    const int fd = fd_.load();
    // shutdown wakes a poll or recv blocked in the owner thread, while the descriptor itself stays
    // open until close().
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

void TcpSocket::close() {
    const std::lock_guard<std::mutex> lock(closing_);
    // exchange takes the descriptor and marks the object closed in one step, so interrupt() or a
    // second close() sees -1.
    const int fd = fd_.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}
