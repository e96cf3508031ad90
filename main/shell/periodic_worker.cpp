/*
 * Runs a pass on its own thread once per interval, counted from one pass's start to the next,
 * until Terminate. The mutex guards only the terminate flag and the sleep, never a pass; the two
 * thread classes below put their passes on this worker.
 */
#include "main/shell/periodic_worker.h"

#include <algorithm>
#include <cstdio>
#include <exception>

PeriodicWorker::PeriodicWorker(int intervalMs, std::function<void()> pass)
    : interval_(intervalMs), pass_(std::move(pass)) {
    // Cleared before the thread starts, so GetStopped reads false from construction until Run
    // returns.
    stopped_ = false;
    thread_ = std::thread([this] { Run(); });
}

PeriodicWorker::~PeriodicWorker() {
    Terminate();
    if (thread_.joinable())
        thread_.join();
}

void PeriodicWorker::SetInterval(int ms) {
    {
        std::lock_guard lock(mutex_);
        interval_.store(ms);
    }
    wake_.notify_all();
}

void PeriodicWorker::Terminate() {
    {
        std::lock_guard lock(mutex_);
        terminate_ = true;
    }
    wake_.notify_all();
}

void PeriodicWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!terminate_) {
        // Released for the pass, so Terminate and SetInterval never wait for a running pass.
        lock.unlock();
        const auto started = std::chrono::steady_clock::now();
        // An exception leaving the thread function would end the program, so a failing pass is
        // only reported and the loop goes on.
        try {
            pass_();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Plotmira: a worker pass failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "Plotmira: a worker pass failed\n");
        }
        lock.lock();
        // Sleeps for the rest of the interval; a new interval or a termination wakes it.
        while (!terminate_) {
            // Recomputed after each wake from the pass's start. With 1000 ms and a 300 ms pass it
            // sleeps about 700 ms. A pass longer than the interval, or SetInterval(200) during
            // that sleep, starts the next pass at once. A negative interval counts as 0.
            const auto due = started + std::chrono::milliseconds(std::max(interval_.load(), 0));
            if (std::chrono::steady_clock::now() >= due)
                break;
            wake_.wait_until(lock, due);
        }
    }
    stopped_ = true;
}

StandInAcquisitionThread::StandInAcquisitionThread(PassHandOver& handOver, std::function<void()> pollPass)
    : handOver_(handOver), pollPass_(std::move(pollPass)), worker_(1000, [this] {
          // A pass the hand-over refuses is skipped whole, without EndPass.
          if (!handOver_.TryBeginPass())
              return;
          if (pollPass_)
              pollPass_();
          handOver_.EndPass();
      }) {}

StandInHistoryThread::StandInHistoryThread(std::function<void()> recordingPass)
    : worker_(500, std::move(recordingPass)) {}

bool StopWorkerThread(WorkerThread& thread, std::chrono::milliseconds limit) {
    thread.Terminate();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!thread.GetStopped()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
