#include "main/history/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::size_t MaxThreads = 4;
constexpr std::size_t ValuesPerThread = std::size_t{1} << 19;

std::atomic<std::size_t> g_forcedThreads{0};

}  // namespace

namespace {

// What one RunWorkers call shares with its helper threads: the work and its first failure.
class Job {
public:
    explicit Job(const ParallelWork& work) : work_(work) {}

    void Run(std::size_t worker) {
        try {
            work_(worker, failed_);
        } catch (...) {
            const std::lock_guard lock(errorLock_);
            if (!error_)
                error_ = std::current_exception();
            failed_ = true;
        }
    }

    void RethrowError() const {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    const ParallelWork& work_;
    std::atomic<bool> failed_{false};
    std::exception_ptr error_;
    std::mutex errorLock_;
};

// Helper threads kept for the process, since starting threads costs more than a short piece of
// work: one RunWorkers call at a time has them; another meanwhile (from another thread, from
// inside a job, or in a child process, where the threads do not exist) starts threads of its own.
class HelperPool {
public:
    HelperPool() : owner_(::getpid()) {}

    ~HelperPool() {
        {
            const std::lock_guard lock(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    // Runs job.Run(1) ... job.Run(helpers) on the pool's threads while the caller runs its own
    // part, `own`; false, with nothing run, when the pool is in use or its threads cannot be had.
    template <class Own>
    bool Run(Job& job, std::size_t helpers, Own own) {
        bool idle = false;
        if (::getpid() != owner_ || !inUse_.compare_exchange_strong(idle, true))
            return false;
        struct Release {
            std::atomic<bool>& inUse;
            ~Release() { inUse = false; }
        } release{inUse_};
        if (!Grow(helpers))
            return false;
        {
            const std::lock_guard lock(lock_);
            job_ = &job;
            helpers_ = helpers;
            running_ = helpers;
            ++round_;
        }
        wake_.notify_all();
        own();
        std::unique_lock lock(lock_);
        done_.wait(lock, [this] { return running_ == 0; });
        job_ = nullptr;
        return true;
    }

private:
    bool Grow(std::size_t helpers) {
        try {
            while (threads_.size() < helpers)
                threads_.emplace_back([this, index = threads_.size()] { Serve(index); });
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    void Serve(std::size_t index) {
        std::uint64_t seen = 0;
        std::unique_lock lock(lock_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_)
                return;
            seen = round_;
            if (index >= helpers_)
                continue;
            Job* job = job_;
            lock.unlock();
            job->Run(index + 1);
            lock.lock();
            if (--running_ == 0)
                done_.notify_one();
        }
    }

    const pid_t owner_;
    std::atomic<bool> inUse_{false};  // a call has the pool
    std::mutex lock_;                 // guards what follows
    std::condition_variable wake_, done_;
    Job* job_ = nullptr;
    std::size_t helpers_ = 0, running_ = 0;
    std::uint64_t round_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

HelperPool& Pool() {
    static HelperPool pool;
    return pool;
}

// Helper threads of one call's own, started behind a gate, so none runs its work unless all could
// be started.
bool RunOnNewThreads(Job& job, std::size_t helpers) {
    enum Gate : int { Closed, Open, Abandoned };
    std::atomic<int> gate{Closed};
    auto behindGate = [&](std::size_t worker) {
        gate.wait(Closed);
        if (gate == Open)
            job.Run(worker);
    };
    std::vector<std::jthread> others;
    try {
        others.reserve(helpers);
        for (std::size_t w = 1; w <= helpers; ++w)
            others.emplace_back(behindGate, w);
    } catch (const std::exception&) {
        gate = Abandoned;
        gate.notify_all();
        return false;  // the threads started leave without working, joined here
    }
    gate = Open;
    gate.notify_all();
    job.Run(0);
    return true;  // joined here
}

}  // namespace

bool RunWorkers(std::size_t workers, const ParallelWork& work) {
    Job job(work);
    const std::size_t helpers = workers > 0 ? workers - 1 : 0;
    if (helpers == 0)
        job.Run(0);
    else if (!Pool().Run(job, helpers, [&] { job.Run(0); }) && !RunOnNewThreads(job, helpers))
        return false;
    job.RethrowError();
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

std::size_t ThreadsForValues(std::size_t values) {
    return WorkerThreads(values, ValuesPerThread);
}

ScopedThreadCount::ScopedThreadCount(std::size_t threads) : previous_(g_forcedThreads.exchange(threads)) {}

ScopedThreadCount::~ScopedThreadCount() {
    g_forcedThreads = previous_;
}
