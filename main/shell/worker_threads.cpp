/*
 * Waits for a worker to stop by polling its flag. A limit of 0 still checks the flag once before
 * returning false.
 */
#include "main/shell/worker_threads.h"

#include <thread>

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
