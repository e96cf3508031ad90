/*
 * Runs a fixed set of worker threads in lockstep with the caller through one barrier. The barrier
 * counts the workers plus the caller. Each barrier phase hands one of two buffers in turn, and
 * that buffer's more_ flag tells the workers to work or to return. The first exception a worker
 * throws is kept for Finish. DecodeThreads picks the thread count, which ScopedDecodeThreads can
 * force for the whole process.
 */
#include "main/history/chunk_workers.h"

#include <algorithm>

namespace {

constexpr size_t MaxThreads = 4;
constexpr size_t ValuesPerThread = size_t{1} << 20;

std::atomic<size_t> g_forcedThreads{0};

}  // namespace

ChunkWorkers::ChunkWorkers(size_t workers, Work work)
    : work_(std::move(work)), barrier_(static_cast<std::ptrdiff_t>(workers + 1)) {
    threads_.reserve(workers);
    for (size_t w = 0; w < workers; ++w)
        threads_.emplace_back([this, w] { Run(w); });
}

ChunkWorkers::~ChunkWorkers() {
    if (!finished_) {
        failed_ = true;
        // Without a final phase that has no chunk, the workers would wait at the barrier forever,
        // and joining the jthreads would never return.
        Pass(false);
    }
}

void ChunkWorkers::Run(size_t worker) {
    for (size_t phase = 0;; ++phase) {
        barrier_.arrive_and_wait();
        // Caller and workers pass every phase together, so phase n carries buffer n % 2, the same
        // buffer that Pass chose from handed_.
        const size_t buffer = phase % 2;
        if (!more_[buffer])
            return;
        // After a failure the workers keep arriving at the barrier, so the caller's Hand and
        // Finish calls still return.
        if (failed_)
            continue;
        try {
            work_(worker, buffer);
        } catch (...) {
            if (!failed_.exchange(true))
                error_ = std::current_exception();
        }
    }
}

// The phase that hands buffer handed_ % 2. more_ of that buffer was last read by the workers two
// phases ago, before they arrived at the phase in between, which the caller has passed.
void ChunkWorkers::Pass(bool more) {
    more_[handed_ % 2] = more;
    ++handed_;
    barrier_.arrive_and_wait();
}

void ChunkWorkers::Hand() {
    Pass(true);
}

void ChunkWorkers::Finish() {
    finished_ = true;
    Pass(false);
    threads_.clear();
    if (error_)
        std::rethrow_exception(error_);
}

size_t DecodeThreads(size_t values) {
    if (const size_t forced = g_forcedThreads.load())
        return forced;
    const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    // For example, 3,500,000 values on 8 cores give 3; fewer than 1,048,576 values give 1; any
    // count is capped at 4.
    return std::clamp<size_t>(values / ValuesPerThread, 1, std::min(cores, MaxThreads));
}

ScopedDecodeThreads::ScopedDecodeThreads(size_t threads) : previous_(g_forcedThreads.exchange(threads)) {}

ScopedDecodeThreads::~ScopedDecodeThreads() {
    g_forcedThreads = previous_;
}
