/*
 * Delivers reply bytes at once, after a delay, or one byte per timer tick, and pushes bytes
 * through a non-blocking descriptor. For the byte-by-byte path a shared Trickle holds the bytes,
 * the position and the writer. Each scheduled callback keeps a reference to it, so it lives until
 * the last byte is sent or a write fails.
 */
#include "reply_sender.h"

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace devsim {

namespace {

struct Trickle {
    Bytes bytes;
    std::size_t next = 0;
    int gapMs = 0;
    std::function<bool(const Bytes&)> write;
};

void sendNextByte(EventLoop& loop, const std::shared_ptr<Trickle>& t) {
    // A failed write schedules nothing more, so the rest of the bytes is dropped.
    if (!t->write(Bytes{t->bytes[t->next]}))
        return;
    if (++t->next < t->bytes.size())
        loop.after(t->gapMs, [&loop, t] { sendNextByte(loop, t); });
}

}  // namespace

void sendReply(EventLoop& loop, const Bytes& bytes, int delayMs, int gapMs, std::function<bool(const Bytes&)> write) {
    if (bytes.empty())
        return;
    if (gapMs > 0) {
        auto t = std::make_shared<Trickle>(Trickle{bytes, 0, gapMs, std::move(write)});
        loop.after(delayMs, [&loop, t] { sendNextByte(loop, t); });
    } else if (delayMs > 0) {
        loop.after(delayMs, [bytes, write = std::move(write)] { write(bytes); });
    } else {
        write(bytes);
    }
}

bool writeAll(int fd, const Bytes& bytes) {
    // Each EAGAIN costs one unit of patience and a 1 ms sleep; EINTR retries without cost, and a
    // zero return or any other error fails.
    int patienceMs = 2000;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN && patienceMs-- > 0) {
            ::usleep(1000);
        } else if (!(n < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

}  // namespace devsim
