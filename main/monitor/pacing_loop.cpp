/*
 * Drives a worker thread: each turn runs the cycle, then sleeps out the rest of the period in the
 * pieces PacingSleeps works out. Terminate and Sleep share the termination flag under one mutex,
 * and its condition variable lets a request cut a sleep short.
 */
#include "main/monitor/pacing_loop.h"

#include <chrono>
#include <cstdio>
#include <exception>

namespace {
constexpr int64_t PieceMs = 1000;
}

std::vector<int64_t> PacingSleeps(int intervalMs, int64_t elapsedMs) {
    // The minus 1 makes a cycle last interval - 1 ms. For example, interval 5000 with 0 ms of work
    // gives a wait of 4999, cut into 1000, 1000, 1000, then 999 and 1000.
    int64_t wait = static_cast<int64_t>(intervalMs) - 1 - elapsedMs;
    if (wait < PieceMs)
        return {wait < 1 ? 1 : wait};
    std::vector<int64_t> pieces;
    while (wait > 2 * PieceMs) {
        pieces.push_back(PieceMs);
        wait -= PieceMs;
    }
    pieces.push_back(wait / 2);
    pieces.push_back(wait - wait / 2);
    return pieces;
}

PacingLoop::PacingLoop(int intervalMs, std::function<void()> cycle, const Clock& clock)
    : clock_(clock), cycle_(std::move(cycle)), interval_(intervalMs), thread_([this] { Execute(); }) {}

PacingLoop::~PacingLoop() {
    Terminate();
    if (thread_.joinable())
        thread_.join();
}

void PacingLoop::Terminate() {
    {
        std::lock_guard lock(mutex_);
        terminate_ = true;
    }
    wake_.notify_all();
}

bool PacingLoop::TerminationRequested() const {
    std::lock_guard lock(mutex_);
    return terminate_;
}

bool PacingLoop::Sleep(int64_t ms) {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value, which is true once terminate_ is set, so the result
    // is negated; the predicate also absorbs spurious wakeups.
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return terminate_; });
}

void PacingLoop::RunCycle() {
    try {
        cycle_();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Plotmira: a worker cycle failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Plotmira: a worker cycle failed\n");
    }
}

void PacingLoop::Execute() {
    // The flag is cleared on the thread itself, so GetStopped can still read true just after
    // construction.
    stopped_ = false;
    while (!TerminationRequested()) {
        const int64_t started = clock_.NowMs();
        RunCycle();
        for (const int64_t piece : PacingSleeps(interval_.load(), clock_.NowMs() - started))
            if (!Sleep(piece))
                break;
    }
    stopped_ = true;
}
