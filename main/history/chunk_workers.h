#pragma once

#include <atomic>
#include <barrier>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

// Worker threads that take a file's chunks one after another while the caller prepares the next:
// the caller fills buffer c % 2, calls Hand(), and fills the other buffer while the workers run
// `work(worker, c % 2)` on the first. Hand() returns once the workers have finished the chunk handed
// before, so a buffer is never filled while it is still being read. Finish() waits for the last
// chunk and rethrows what a worker threw (its later chunks are skipped).
class ChunkWorkers {
public:
    using Work = std::function<void(size_t worker, size_t buffer)>;

    ChunkWorkers(size_t workers, Work work);
    ~ChunkWorkers();
    ChunkWorkers(const ChunkWorkers&) = delete;
    ChunkWorkers& operator=(const ChunkWorkers&) = delete;

    void Hand();
    void Finish();

private:
    void Run(size_t worker);
    void Pass(bool more);

    Work work_;
    std::barrier<> barrier_;
    bool more_[2] = {false, false};  // per buffer: whether the phase handing it has a chunk
    size_t handed_ = 0;
    bool finished_ = false;
    std::atomic<bool> failed_{false};
    std::exception_ptr error_;
    std::vector<std::jthread> threads_;
};

// How many threads decode `values` samples: one for small recordings, where starting threads costs
// more than it saves.
size_t DecodeThreads(size_t values);

// Sets the threads every decode uses while it lives (tests compare the threaded decode with the
// plain one on small files).
class ScopedDecodeThreads {
public:
    explicit ScopedDecodeThreads(size_t threads);
    ~ScopedDecodeThreads();
    ScopedDecodeThreads(const ScopedDecodeThreads&) = delete;
    ScopedDecodeThreads& operator=(const ScopedDecodeThreads&) = delete;

private:
    size_t previous_;
};
