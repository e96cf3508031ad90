/*
 * Runs the simulator's single thread. Each pass fires the due timers, waits in poll on the watched
 * descriptors until the next timer is due, then calls the callback of each ready descriptor.
 * Callbacks may watch, unwatch, set or cancel timers, or quit while the loop runs; quit stops any
 * further timer or descriptor callback in that pass.
 */
#include "event_loop.h"

#include <cerrno>
#include <poll.h>
#include <vector>

namespace devsim {

void EventLoop::watch(int fd, Callback onReadable) { watched_[fd] = std::move(onReadable); }

void EventLoop::unwatch(int fd) { watched_.erase(fd); }

std::uint64_t EventLoop::after(int ms, Callback callback) {
    const std::uint64_t id = nextTimerId_++;
    // A multimap keeps entries with equal times in insertion order, which gives the same-moment
    // ordering that after() promises.
    timers_.emplace(Clock::now() + std::chrono::milliseconds(ms), Timer{id, std::move(callback)});
    return id;
}

void EventLoop::cancel(std::uint64_t timerId) {
    // Linear search by id; an unknown or already fired id does nothing.
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.id == timerId) {
            timers_.erase(it);
            return;
        }
    }
}

void EventLoop::runDueTimers() {
    while (running_ && !timers_.empty() && timers_.begin()->first <= Clock::now()) {
        // The callback is moved out and its entry erased before it runs, so it may set or cancel
        // timers without touching its own entry.
        Callback callback = std::move(timers_.begin()->second.callback);
        timers_.erase(timers_.begin());
        callback();
    }
}

void EventLoop::run() {
    running_ = true;
    std::vector<pollfd> fds;
    while (running_) {
        runDueTimers();
        if (!running_)
            break;
        int timeoutMs = -1;
        if (!timers_.empty()) {
            // Rounded up so poll never wakes before the timer: with 0.3 ms left it waits 1 ms,
            // rather than 0 and spinning.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(timers_.begin()->first - Clock::now());
            timeoutMs = left.count() < 0 ? 0 : static_cast<int>(left.count());
        }
        fds.clear();
        for (const auto& [fd, callback] : watched_)
            fds.push_back({fd, POLLIN, 0});
        const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
        // An interrupted poll just goes round again; any other failure ends the loop.
        if (ready < 0 && errno != EINTR)
            break;
        for (const pollfd& p : fds) {
            if (!running_)
                break;
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // The callback may unwatch itself or others; look it up afresh.
            const auto it = watched_.find(p.fd);
            if (it != watched_.end()) {
                // Copied so the callback survives if it unwatches its own descriptor.
                Callback callback = it->second;
                callback();
            }
        }
    }
}

}  // namespace devsim
