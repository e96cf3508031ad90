#include "main/history/parallel_work.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t MaxThreads = 4;
constexpr std::size_t ValuesPerThread = std::size_t{1} << 19;

std::atomic<std::size_t> g_forcedThreads{0};

}  // namespace

bool RunWorkers(std::size_t workers, const ParallelWork& work) {
    // The threads start behind a gate, so none runs its work unless all could be started.
    enum Gate : int { Closed, Open, Abandoned };
    std::atomic<int> gate{Closed};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    auto run = [&](std::size_t worker) {
        try {
            work(worker, failed);
        } catch (...) {
            const std::lock_guard lock(errorLock);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
    };
    auto behindGate = [&](std::size_t worker) {
        gate.wait(Closed);
        if (gate == Open)
            run(worker);
    };
    {
        std::vector<std::jthread> others;
        try {
            others.reserve(workers > 0 ? workers - 1 : 0);
            for (std::size_t w = 1; w < workers; ++w)
                others.emplace_back(behindGate, w);
        } catch (const std::exception&) {
            gate = Abandoned;
            gate.notify_all();
            return false;  // the threads started leave without working, joined here
        }
        gate = Open;
        gate.notify_all();
        run(0);
    }  // joined here
    if (error)
        std::rethrow_exception(error);
    return true;
}

void RunEach(std::size_t workers, const ParallelWork& work) {
    if (RunWorkers(workers, work))
        return;
    const std::atomic<bool> failed{false};
    for (std::size_t w = 0; w < workers; ++w)
        work(w, failed);
}

std::size_t WorkerThreads(std::size_t items, std::size_t perThread) {
    if (const std::size_t forced = g_forcedThreads.load())
        return forced;
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(items / perThread, 1, std::min(cores, MaxThreads));
}

std::size_t DecodeThreads(std::size_t values) {
    return WorkerThreads(values, ValuesPerThread);
}

ScopedDecodeThreads::ScopedDecodeThreads(std::size_t threads) : previous_(g_forcedThreads.exchange(threads)) {}

ScopedDecodeThreads::~ScopedDecodeThreads() {
    g_forcedThreads = previous_;
}
