#pragma once

#include <atomic>
#include <cstdint>

// Milliseconds of a monotonic clock, 64 bits wide so it never wraps in a program's life. Code that
// schedules by elapsed time takes a Clock& so tests can hand it a FakeClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMs() const = 0;

    // The process-wide steady clock.
    static const Clock& System();
};

// std::chrono::steady_clock in milliseconds.
class SteadyClock final : public Clock {
public:
    int64_t NowMs() const override;
};

// A clock that stands still until a test moves it (safe to move while another thread reads it).
class FakeClock final : public Clock {
public:
    explicit FakeClock(int64_t startMs = 0) : now_(startMs) {}
    int64_t NowMs() const override { return now_.load(); }
    void Set(int64_t ms) { now_.store(ms); }
    void Advance(int64_t ms) { now_.fetch_add(ms); }

private:
    std::atomic<int64_t> now_;
};
