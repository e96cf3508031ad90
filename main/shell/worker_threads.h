#pragma once

#include "main/monitor/worker_thread.h"

#include <chrono>
#include <memory>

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
