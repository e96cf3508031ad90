#include "rtu_transport.h"

#include "frames.h"
#include "reply_sender.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace devsim {

RtuTransport::RtuTransport(EventLoop& loop, Simulator& simulator, RequestLog& log)
    : loop_(loop), simulator_(simulator), log_(log) {}

RtuTransport::~RtuTransport() {
    if (master_ >= 0) {
        loop_.unwatch(master_);
        ::close(master_);
    }
    if (slave_ >= 0)
        ::close(slave_);
    if (!linkPath_.empty())
        ::unlink(linkPath_.c_str());
}

std::string RtuTransport::open(const std::string& linkPath) {
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0)
        return std::string("openpty failed: ") + std::strerror(errno);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    slavePath_ = ::ttyname(slave_);
    if (!linkPath.empty()) {
        ::unlink(linkPath.c_str());
        if (::symlink(slavePath_.c_str(), linkPath.c_str()) != 0)
            return "cannot link " + linkPath + ": " + std::strerror(errno);
        linkPath_ = linkPath;
    }
    loop_.watch(master_, [this] { onReadable(); });
    return {};
}

void RtuTransport::onReadable() {
    std::uint8_t chunk[4096];
    const ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n <= 0)
        return;  // nobody has the line open (EIO), or nothing after all
    pending_.insert(pending_.end(), chunk, chunk + n);
    cutFrames();
}

void RtuTransport::cutFrames() {
    for (;;) {
        const auto length = rtuRequestLength(pending_);
        if (!length || *length == 0 || pending_.size() < *length)
            break;
        const Bytes frame(pending_.begin(), pending_.begin() + static_cast<long>(*length));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(*length));
        handleFrame(frame);
    }
    if (silenceTimer_)
        loop_.cancel(silenceTimer_);
    silenceTimer_ = pending_.empty() ? 0 : loop_.after(kFrameSilenceMs, [this] { onSilence(); });
}

// The line went quiet with bytes that make no whole request: they are one frame of their own.
void RtuTransport::onSilence() {
    silenceTimer_ = 0;
    const Bytes frame = std::move(pending_);
    pending_.clear();
    handleFrame(frame);
}

void RtuTransport::handleFrame(const Bytes& frame) {
    log_.frame("rtu", "rx", frame);
    if (frame.size() < 4 || !rtuCrcValid(frame))
        return;
    const Bytes pdu(frame.begin() + 1, frame.end() - 2);
    const auto reply = simulator_.handle(frame[0], pdu, lineSettings());
    if (!reply)
        return;
    Bytes bytes;
    if (!reply->echoOnly) {
        bytes = rtuFrame(reply->address, reply->pdu);
        if (reply->faults.badCrc)
            bytes.back() ^= 0xFF;
    }
    if (reply->faults.echo || reply->echoOnly)
        bytes.insert(bytes.begin(), frame.begin(), frame.end());
    log_.frame("rtu", "tx", bytes);
    sendReply(loop_, bytes, reply->faults.delayMs, reply->faults.gapMs, [this](const Bytes& b) { return writeLine(b); });
}

// What the program on the other side set the line to (a pseudo-terminal keeps its settings).
std::optional<LineSettings> RtuTransport::lineSettings() const {
    termios t{};
    if (::tcgetattr(slave_, &t) != 0)
        return std::nullopt;
    LineSettings line;
    switch (::cfgetospeed(&t)) {
    case B1200: line.baud = 1200; break;
    case B2400: line.baud = 2400; break;
    case B4800: line.baud = 4800; break;
    case B9600: line.baud = 9600; break;
    case B19200: line.baud = 19200; break;
    case B38400: line.baud = 38400; break;
    case B57600: line.baud = 57600; break;
    case B115200: line.baud = 115200; break;
    default: line.baud = 0; break;
    }
    // A pseudo-terminal drops PARENB but keeps PARODD and CSTOPB: odd parity shows, and two stop
    // bits, which the classic logger's masters set only without parity, show none; one stop bit
    // without PARODD may be none or even.
    line.parity = (t.c_cflag & PARODD)   ? 1
                  : (t.c_cflag & PARENB) ? 2
                  : (t.c_cflag & CSTOPB) ? 0
                                         : LineSettings::kNoneOrEven;
    return line;
}

bool RtuTransport::writeLine(const Bytes& bytes) { return writeAll(master_, bytes); }

}  // namespace devsim
