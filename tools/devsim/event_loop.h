#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

namespace devsim {

// A small single-threaded reactor: callbacks for readable descriptors and for timers. Everything
// the simulator does runs from here, so a delayed reply never holds up a control command.
class EventLoop {
public:
    using Clock = std::chrono::steady_clock;
    using Callback = std::function<void()>;

    void watch(int fd, Callback onReadable);
    void unwatch(int fd);

    // Runs callback once, ms milliseconds from now; timers due at the same moment run in the order
    // they were set. Returns an id for cancel().
    std::uint64_t after(int ms, Callback callback);
    void cancel(std::uint64_t timerId);

    // Runs until quit().
    void run();
    void quit() { running_ = false; }

private:
    struct Timer {
        std::uint64_t id;
        Callback callback;
    };
    void runDueTimers();

    std::map<int, Callback> watched_;
    std::multimap<Clock::time_point, Timer> timers_;
    std::uint64_t nextTimerId_ = 1;
    bool running_ = false;
};

}  // namespace devsim
