#include "platform/serial_port.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

bool speedFor(int baud, speed_t& speed) {
    switch (baud) {
    case 300: speed = B300; return true;
    case 600: speed = B600; return true;
    case 1200: speed = B1200; return true;
    case 2400: speed = B2400; return true;
    case 4800: speed = B4800; return true;
    case 9600: speed = B9600; return true;
    case 19200: speed = B19200; return true;
    case 38400: speed = B38400; return true;
    case 57600: speed = B57600; return true;
    case 115200: speed = B115200; return true;
    case 230400: speed = B230400; return true;
    default: return false;
    }
}

// Milliseconds left until deadline, rounded up so a wait never ends before it; clamped to what
// poll() takes.
int msUntil(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0)
        return 0;
    return left > 1000000 ? 1000000 : static_cast<int>(left);
}

// True when the line has hung up (the other end of a pseudo-terminal closed, an adapter unplugged).
// A read of 0 bytes means that, or only "nothing yet" when another holder of the tty set VMIN 0.
bool hungUp(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// A modem-line request the device does not know (pseudo-terminals) is not an error of ours.
bool notSupported(int err) { return err == ENOTTY || err == EINVAL || err == ENOTSUP; }

}  // namespace

SerialPort::~SerialPort() { close(); }

bool SerialPort::fail(int err) {
    lastError_ = err;
    return false;
}

bool SerialPort::open(const std::string& devicePath) {
    close();
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    // Unshared: the advisory lock keeps out every other SerialPort (TIOCEXCL alone does not stop a
    // privileged process); TIOCEXCL keeps out other programs that open the tty by name.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return fail(err);
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    // With VMIN 1 an empty queue reads as EAGAIN (the descriptor is non-blocking) and 0 means the
    // line hung up; the time-outs are ours, done with poll().
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (::ioctl(fd, TIOCEXCL) != 0 && !notSupported(errno)) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    fd_ = fd;
    path_ = devicePath;
    lastError_ = 0;
    setDtr(true);
    setRts(false);
    ::tcflush(fd_, TCIOFLUSH);
    return true;
}

bool SerialPort::configure(int baud, SerialParity parity, int stopBits) {
    if (fd_ < 0)
        return fail(EBADF);
    speed_t speed{};
    if (!speedFor(baud, speed) || (stopBits != 1 && stopBits != 2))
        return fail(EINVAL);
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0)
        return fail(errno);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    if (parity != SerialParity::None)
        tio.c_cflag |= PARENB;
    if (parity == SerialParity::Odd)
        tio.c_cflag |= PARODD;
    if (stopBits == 2)
        tio.c_cflag |= CSTOPB;
    // Parity errors are not checked; bytes are passed on as they came.
    tio.c_iflag &= ~static_cast<tcflag_t>(INPCK | PARMRK | ISTRIP | IXON | IXOFF | IXANY);
    tio.c_iflag |= IGNBRK;
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        return fail(errno);
    lastError_ = 0;
    return true;
}

bool SerialPort::modemLine(int line, bool on) {
    if (fd_ < 0)
        return fail(EBADF);
    if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) != 0 && !notSupported(errno))
        return fail(errno);
    return true;
}

bool SerialPort::setRts(bool on) { return modemLine(TIOCM_RTS, on); }

bool SerialPort::setDtr(bool on) { return modemLine(TIOCM_DTR, on); }

std::size_t SerialPort::write(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) {
        fail(EBADF);
        return 0;
    }
    const std::uint64_t boundMs =
        std::uint64_t{timeouts_.writeTotalMultiplierMs} * size + timeouts_.writeTotalConstantMs;
    const bool bounded = boundMs > 0;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(bounded ? boundMs : 0);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            fail(errno);
            break;
        }
        pollfd p{fd_, POLLOUT, 0};
        const int waitMs = bounded ? msUntil(deadline) : -1;
        if (bounded && waitMs == 0)
            break;
        const int r = ::poll(&p, 1, waitMs);
        if (r < 0 && errno != EINTR) {
            fail(errno);
            break;
        }
        if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            fail(EIO);
            break;
        }
    }
    return done;
}

std::size_t SerialPort::read(std::uint8_t* buffer, std::size_t size) {
    if (fd_ < 0) {
        fail(EBADF);
        return 0;
    }
    const SerialTimeouts& t = timeouts_;
    const bool immediate = t.readIntervalMs == SerialTimeouts::kReadReturnImmediately &&
                           t.readTotalMultiplierMs == 0 && t.readTotalConstantMs == 0;
    const std::uint64_t totalMs = std::uint64_t{t.readTotalMultiplierMs} * size + t.readTotalConstantMs;
    const bool totalBounded = totalMs > 0;
    const bool intervalBounded = t.readIntervalMs > 0 && !immediate;
    const auto start = SteadyClock::now();
    const auto totalDeadline = start + std::chrono::milliseconds(totalBounded ? totalMs : 0);
    SteadyClock::time_point lastByte{};

    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd_, buffer + got, size - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            lastByte = SteadyClock::now();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if ((n == 0 && hungUp(fd_)) || (n < 0 && errno != EAGAIN)) {
            // The other end is gone or the device failed: nothing more will come.
            fail(n == 0 ? EIO : errno);
            break;
        }
        if (immediate)
            break;
        int waitMs = -1;
        if (totalBounded)
            waitMs = msUntil(totalDeadline);
        if (intervalBounded && got > 0) {
            const int intervalLeft = msUntil(lastByte + std::chrono::milliseconds(t.readIntervalMs));
            waitMs = waitMs < 0 ? intervalLeft : std::min(waitMs, intervalLeft);
        }
        if (waitMs == 0)
            break;
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, waitMs);
        if (r < 0 && errno != EINTR) {
            fail(errno);
            break;
        }
        if (r > 0 && !(p.revents & POLLIN) && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            fail(EIO);
            break;
        }
    }
    return got;
}

bool SerialPort::purge(PurgeWhat what) {
    if (fd_ < 0)
        return fail(EBADF);
    const int queue = what == PurgeInput ? TCIFLUSH : what == PurgeOutput ? TCOFLUSH : TCIOFLUSH;
    if (::tcflush(fd_, queue) != 0)
        return fail(errno);
    return true;
}

bool SerialPort::waitTxEmpty(int timeoutMs) {
    if (fd_ < 0)
        return fail(EBADF);
    // Wait for the driver's queue to run empty within the bound, then let tcdrain wait for the
    // last bytes in the transmitter itself, which takes at most a few character times.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int queued = 0;
        if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) {
            if (!notSupported(errno))
                return fail(errno);
            break;
        }
        if (queued <= 0)
            break;
        if (SteadyClock::now() >= deadline)
            return fail(ETIMEDOUT);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (::tcdrain(fd_) != 0 && !notSupported(errno))
        return fail(errno);
    return true;
}

void SerialPort::close() {
    if (fd_ < 0)
        return;
    // Leave the tty shareable again: another holder of the device may keep it open after us.
    ::ioctl(fd_, TIOCNXCL);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
