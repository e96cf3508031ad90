#pragma once

#include <chrono>
#include <memory>

// The two worker threads of live monitoring as the main window creates, drives and stops them. The
// live-monitoring subsystem provides the real ones; the shell runs stand-ins until then.
class WorkerThread {
public:
    virtual ~WorkerThread() = default;
    // Asks the run loop to return; does not wait.
    virtual void Terminate() = 0;
    // True before the run loop starts and once it has returned.
    virtual bool GetStopped() const = 0;
};

// The acquisition thread: runs the polling pass each interval while its run flag is set.
class AcquisitionThread : public WorkerThread {
public:
    virtual bool GetActive() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual int GetInterval() const = 0;
    virtual void SetInterval(int ms) = 0;
};

// Asks the thread to terminate and polls its stopped flag every 10 ms, at most `limit`. True when it
// stopped in time; otherwise the thread may still be inside a pass and must not be freed.
bool StopWorkerThread(WorkerThread& thread, std::chrono::milliseconds limit);

// Stops the thread (as above) and deletes it. A thread that did not stop in time is let go instead:
// it keeps running its pass and is never deleted. True when it stopped.
template <class Thread>
bool StopAndDeleteWorkerThread(std::unique_ptr<Thread>& thread, std::chrono::milliseconds limit) {
    if (!thread)
        return true;
    if (!StopWorkerThread(*thread, limit)) {
        (void)thread.release();
        return false;
    }
    thread.reset();
    return true;
}
