#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

using ParallelWork = std::function<void(std::size_t worker, const std::atomic<bool>& failed)>;

// Runs work(0) ... work(workers - 1) at the same time, work(0) on the calling thread, and returns
// once all have ended. When one throws, the others see `failed` set (and may end early), and the
// first exception is thrown again here. False, with nothing run, when the threads could not be
// started.
[[nodiscard]] bool RunWorkers(std::size_t workers, const ParallelWork& work);

// RunWorkers for pieces of work that do not wait on one another: when no threads can be started,
// they run one after another on this thread.
void RunEach(std::size_t workers, const ParallelWork& work);

// How many threads share `items` pieces of work when each thread should have about `perThread`
// of them: one for little work, where starting threads costs more than it saves.
std::size_t WorkerThreads(std::size_t items, std::size_t perThread);

// How many threads share work over `values` samples or points.
std::size_t ThreadsForValues(std::size_t values);

// Sets the threads every piece of shared work uses while it lives (tests compare the threaded
// decode with the plain one on small files).
class ScopedThreadCount {
public:
    explicit ScopedThreadCount(std::size_t threads);
    ~ScopedThreadCount();
    ScopedThreadCount(const ScopedThreadCount&) = delete;
    ScopedThreadCount& operator=(const ScopedThreadCount&) = delete;

private:
    std::size_t previous_;
};
