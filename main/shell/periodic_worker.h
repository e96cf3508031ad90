#pragma once

#include "main/shell/pass_hand_over.h"
#include "main/shell/worker_threads.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread that runs one pass, then sleeps for the rest of its interval, until it is asked to
// terminate. Termination wakes the sleep at once; a pass in progress is always completed.
class PeriodicWorker {
public:
    PeriodicWorker(int intervalMs, std::function<void()> pass);
    ~PeriodicWorker();  // terminates and joins
    PeriodicWorker(const PeriodicWorker&) = delete;
    PeriodicWorker& operator=(const PeriodicWorker&) = delete;

    void Terminate();
    bool GetStopped() const { return stopped_.load(); }
    int GetInterval() const { return interval_.load(); }
    void SetInterval(int ms);

private:
    void Run();

    std::atomic<int> interval_;
    std::function<void()> pass_;
    std::atomic<bool> stopped_{true};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool terminate_ = false;
    std::thread thread_;
};

// Stand-in of the acquisition thread: each interval, while the run flag of the hand-over is set,
// runs `pollPass` between TryBeginPass and EndPass.
class StandInAcquisitionThread : public AcquisitionThread {
public:
    StandInAcquisitionThread(PassHandOver& handOver, std::function<void()> pollPass = {});
    void Terminate() override { worker_.Terminate(); }
    bool GetStopped() const override { return worker_.GetStopped(); }
    bool GetActive() const override { return handOver_.GetActive(); }
    void SetActive(bool active) override { handOver_.SetActive(active); }
    int GetInterval() const override { return worker_.GetInterval(); }
    void SetInterval(int ms) override { worker_.SetInterval(ms); }

private:
    PassHandOver& handOver_;
    std::function<void()> pollPass_;
    PeriodicWorker worker_;
};

// Stand-in of the history thread: runs `recordingPass` every 500 ms.
class StandInHistoryThread : public WorkerThread {
public:
    explicit StandInHistoryThread(std::function<void()> recordingPass = [] {});
    void Terminate() override { worker_.Terminate(); }
    bool GetStopped() const override { return worker_.GetStopped(); }

private:
    PeriodicWorker worker_;
};
