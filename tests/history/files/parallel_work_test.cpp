// Work shared among threads, on the kept helper threads or on threads of its own: every worker runs
// exactly once per call, also when calls come from two threads at once or from inside a worker, and
// a failure comes back to the caller without leaving the helpers stuck.

#include "main/history/parallel_work.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <thread>

namespace {

// Runs `workers` workers and tells whether each ran exactly once; `inside` runs in worker 0.
template <class Inside>
bool EachOnce(std::size_t workers, Inside inside) {
    std::array<std::atomic<int>, 8> runs{};
    const bool ran = RunWorkers(workers, [&](std::size_t worker, const std::atomic<bool>&) {
        ++runs[worker];
        if (worker == 0)
            inside();
    });
    bool once = ran;
    for (std::size_t w = 0; w < runs.size(); ++w)
        once = once && runs[w] == (w < workers ? 1 : 0);
    return once;
}

TEST(ParallelWork, EveryWorkerRunsOnceAlsoNestedAndFromTwoThreads) {
    for (int round = 0; round < 50; ++round) {
        ASSERT_TRUE(EachOnce(1 + round % 5, [] {}));
        ASSERT_TRUE(EachOnce(4, [] { EXPECT_TRUE(EachOnce(3, [] {})); }));
    }
    std::atomic<int> good{0};
    auto calls = [&] {
        for (int round = 0; round < 50; ++round)
            good += EachOnce(4, [] {});
    };
    std::thread other(calls);
    calls();
    other.join();
    EXPECT_EQ(good, 100);
}

TEST(ParallelWork, TheFirstFailureComesBackAndTheOthersSeeIt) {
    std::atomic<int> sawFailure{0};
    EXPECT_THROW((void)RunWorkers(4,
                                  [&](std::size_t worker, const std::atomic<bool>& failed) {
                                      if (worker == 2)
                                          throw std::runtime_error("no memory");
                                      while (!failed)
                                          std::this_thread::yield();
                                      ++sawFailure;
                                  }),
                 std::runtime_error);
    EXPECT_EQ(sawFailure, 3);
    EXPECT_TRUE(EachOnce(4, [] {}));  // the helpers are free again
}

}  // namespace
