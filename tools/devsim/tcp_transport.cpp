/*
 * Serves Modbus TCP on a loopback listener whose accepted connections are each kept under an id
 * with their own buffer of unparsed bytes. onReadable cuts complete MBAP frames from that buffer.
 * handleFrame answers unknown units at once and otherwise passes the frame to serve, either
 * directly or after the delay takeTurn computes from the shared lineFreeAt_. serve asks the
 * simulator, applies the transport faults to the framing and hands the bytes to sendReply. All
 * writes go through writeTo, which looks the id up again, so a late reply for a dropped connection
 * writes nothing.
 */
#include "tcp_transport.h"

#include "frames.h"
#include "reply_sender.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devsim {

namespace {
// The length field counts the unit id and the PDU, not these six bytes.
constexpr std::size_t kMbapSize = 6;       // transaction id, protocol id, length
constexpr std::uint16_t kMaxLength = 65000;  // unit id + PDU; the maker's block replies are long
}  // namespace

TcpTransport::TcpTransport(EventLoop& loop, Simulator& simulator, RequestLog& log)
    : loop_(loop), simulator_(simulator), log_(log) {}

TcpTransport::~TcpTransport() {
    // drop erases each entry, so the loop ends.
    while (!connections_.empty())
        drop(connections_.begin()->first);
    if (listener_ >= 0) {
        loop_.unwatch(listener_);
        ::close(listener_);
    }
}

std::string TcpTransport::listen(std::uint16_t port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return std::string("socket: ") + std::strerror(errno);
    const int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Bound to loopback only, so nothing off this host can connect.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 16) != 0)
        return "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    // With port 0 the chosen port is read back from the bound socket.
    port_ = ntohs(a.sin_port);
    loop_.watch(listener_, [this] { onAccept(); });
    return {};
}

void TcpTransport::onAccept() {
    // Non-blocking, so recv and writeAll get EAGAIN instead of blocking the loop.
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Ids only grow, so a timer holding an old id finds no connection rather than a newer one.
    const std::uint64_t id = nextId_++;
    connections_[id].fd = fd;
    loop_.watch(fd, [this, id] { onReadable(id); });
}

void TcpTransport::onReadable(std::uint64_t id) {
    auto it = connections_.find(id);
    if (it == connections_.end())
        return;
    std::uint8_t chunk[4096];
    const ssize_t n = ::recv(it->second.fd, chunk, sizeof chunk, 0);
    // Zero means the peer closed; EAGAIN and EINTR keep the connection and read nothing.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        drop(id);
        return;
    }
    if (n < 0)
        return;
    Bytes& pending = it->second.pending;
    pending.insert(pending.end(), chunk, chunk + n);
    // Seven bytes hold the header and the unit id, enough to read the length field at offset 4.
    while (pending.size() >= kMbapSize + 1) {
        const std::uint16_t length = getU16(pending, 4);
        // Example: a header with length 6 makes a 12-byte frame. A nonzero protocol id or a length
        // outside 2..65000 logs the buffer and closes; a length of at least 2 guarantees pdu[0]
        // exists.
        if (getU16(pending, 2) != 0 || length < 2 || length > kMaxLength) {
            log_.frame("tcp", "rx", pending);  // not Modbus TCP: a real server hangs up
            drop(id);
            return;
        }
        // Until the whole frame has arrived the bytes stay pending for the next read.
        if (pending.size() < kMbapSize + length)
            break;
        const Bytes frame(pending.begin(), pending.begin() + static_cast<long>(kMbapSize + length));
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(kMbapSize + length));
        handleFrame(id, frame);
        // handleFrame may drop the connection, erasing it and its pending buffer, so the loop must
        // stop before touching pending again.
        if (!connections_.count(id))
            return;  // a fault closed it
    }
}

void TcpTransport::handleFrame(std::uint64_t id, const Bytes& frame) {
    log_.frame("tcp", "rx", frame);
    const std::uint16_t transactionId = getU16(frame, 0);
    const std::uint8_t unit = frame[6];
    const Bytes pdu(frame.begin() + 7, frame.end());
    if (!simulator_.has(unit)) {
        // The unit id of the request is echoed, with the function code's high bit set.
        const Bytes reply = tcpFrame(transactionId, unit, {static_cast<std::uint8_t>(pdu[0] | 0x80), kGatewayTargetFailed});
        log_.frame("tcp", "tx", reply);
        writeTo(id, reply);
        return;
    }
    // Behind a gateway's line the request is served when its turn comes, with what the slave holds
    // and does at that moment.
    if (const int serviceMs = simulator_.slave(unit)->faults.queueMs; serviceMs > 0)
        loop_.after(takeTurn(serviceMs), [this, id, frame] { serve(id, frame); });
    else
        serve(id, frame);
}

void TcpTransport::serve(std::uint64_t id, const Bytes& frame) {
    const std::uint16_t transactionId = getU16(frame, 0);
    const std::uint8_t unit = frame[6];
    const Bytes pdu(frame.begin() + 7, frame.end());
    auto reply = simulator_.handle(unit, pdu);
    if (reply && reply->echoOnly)
        reply.reset();  // no line to echo on
    // No reply means nothing is sent, and the connection stays open.
    if (!reply)
        return;
    const Faults& f = reply->faults;
    // The close fault drops the connection without any reply.
    if (f.closeConnection) {
        drop(id);
        return;
    }
    // The cast wraps, so id 65535 with the fault becomes 0.
    const std::uint16_t replyId = f.wrongTransactionId ? static_cast<std::uint16_t>(transactionId + 1) : transactionId;
    Bytes bytes;
    // A stale frame carrying the previous id goes first in the same write; id 0 gives 65535.
    if (f.staleReplyFirst)
        bytes = tcpFrame(static_cast<std::uint16_t>(transactionId - 1), reply->address, reply->pdu, f.lengthDelta);
    Bytes current = tcpFrame(replyId, reply->address, reply->pdu, f.lengthDelta);
    // Only the current frame gets the fault's protocol id; the stale frame keeps what tcpFrame
    // wrote.
    current[2] = static_cast<std::uint8_t>(f.protocolId >> 8);
    current[3] = static_cast<std::uint8_t>(f.protocolId);
    bytes.insert(bytes.end(), current.begin(), current.end());
    log_.frame("tcp", "tx", bytes);
    sendReply(loop_, bytes, f.delayMs, f.gapMs, [this, id](const Bytes& b) { return writeTo(id, b); });
}

int TcpTransport::takeTurn(int serviceMs) {
    const auto now = EventLoop::Clock::now();
    // Example: with the line free in the past, serviceMs 50 sets now+50 and returns 50; a second
    // request at the same instant sets now+100 and returns 100. ceil rounds part of a millisecond
    // up.
    lineFreeAt_ = std::max(now, lineFreeAt_) + std::chrono::milliseconds(serviceMs);
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(lineFreeAt_ - now).count());
}

bool TcpTransport::writeTo(std::uint64_t id, const Bytes& bytes) {
    const auto it = connections_.find(id);
    // The id may be gone by the time a delayed reply is written; then nothing is written and the
    // sender stops.
    if (it == connections_.end())
        return false;
    // A write that cannot finish closes the connection, so later pieces of the same reply find no
    // id.
    if (!writeAll(it->second.fd, bytes)) {
        drop(id);
        return false;
    }
    return true;
}

void TcpTransport::drop(std::uint64_t id) {
    const auto it = connections_.find(id);
    if (it == connections_.end())
        return;
    loop_.unwatch(it->second.fd);
    ::close(it->second.fd);
    // The descriptor is unwatched and closed before the entry is erased; callers check
    // connections_ afterwards to learn that the connection is gone.
    connections_.erase(it);
}

}  // namespace devsim
