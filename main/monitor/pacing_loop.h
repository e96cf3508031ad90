#pragma once

#include "platform/clock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The sleeps that end one cycle of a worker thread whose work took `elapsedMs`: a cycle, work
// included, lasts interval - 1 ms, and one whose work ran longer sleeps 1 ms. A wait of a second or
// more is cut into pieces, 1000 ms while more than 2000 ms remain and then the rest in two halves,
// so that a termination request is looked at between the pieces.
std::vector<int64_t> PacingSleeps(int intervalMs, int64_t elapsedMs);

// The run loop of a worker thread: one cycle of work, then the sleeps above, until termination is
// requested. The thread starts in the constructor. A termination request also cuts the sleep in
// progress short. An exception from a cycle is written to stderr and the loop goes on; the stopped
// flag becomes true on every way out of the loop.
class PacingLoop {
public:
    PacingLoop(int intervalMs, std::function<void()> cycle, const Clock& clock);
    ~PacingLoop();  // terminates and joins
    PacingLoop(const PacingLoop&) = delete;
    PacingLoop& operator=(const PacingLoop&) = delete;

    void Terminate();
    bool TerminationRequested() const;
    // False from the start of the loop until it returns.
    bool GetStopped() const { return stopped_.load(); }
    // The period; a change applies from the next cycle on.
    int GetInterval() const { return interval_.load(); }
    void SetInterval(int ms) { interval_.store(ms); }

private:
    void Execute();
    void RunCycle();
    // Sleeps `ms` unless termination is requested first; false when it is.
    bool Sleep(int64_t ms);

    const Clock& clock_;
    std::function<void()> cycle_;
    std::atomic<int> interval_;
    std::atomic<bool> stopped_{true};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool terminate_ = false;
    std::thread thread_;  // last: started once everything above is built
};
