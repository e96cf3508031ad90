// The progress thread hands updates to the user-interface thread without waiting for them and
// never piles them up; stopping it is prompt and safe while an update is still queued.

#include "main/history/managerprogress.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> jobs;
    void Post(std::function<void()> job) {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
    }
    size_t Size() {
        std::lock_guard<std::mutex> lock(mutex);
        return jobs.size();
    }
    void RunAll() {
        std::vector<std::function<void()>> taken;
        {
            std::lock_guard<std::mutex> lock(mutex);
            taken.swap(jobs);
        }
        for (auto& job : taken)
            job();
    }
};

// Waits (bounded) until `condition` holds.
bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 5000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}
}  // namespace

TEST(NewLoggerProgress, UpdatesRunOnTheReceivingThreadOneAtATime) {
    Queue queue;
    int updates = 0;
    const auto uiThread = std::this_thread::get_id();
    bool everOnUi = true;
    ManagerProgress progress([&](std::function<void()> job) { queue.Post(std::move(job)); },
                             [&] {
                                 everOnUi = everOnUi && std::this_thread::get_id() == uiThread;
                                 ++updates;
                             },
                             std::chrono::milliseconds(1));
    progress.Resume();
    ASSERT_TRUE(Eventually([&] { return queue.Size() == 1; }));
    // While one update is pending no second one is handed over.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(queue.Size(), 1u);
    queue.RunAll();
    ASSERT_TRUE(Eventually([&] { return queue.Size() == 1; }));
    queue.RunAll();
    progress.RequestStop();
    queue.RunAll();  // an update left queued by the stopped thread is harmless
    EXPECT_GE(updates, 2);
    EXPECT_TRUE(everOnUi);
}

TEST(NewLoggerProgress, StopsPromptlyWithALongPeriod) {
    Queue queue;
    ManagerProgress progress([&](std::function<void()> job) { queue.Post(std::move(job)); }, [] {},
                             std::chrono::hours(1));
    progress.Resume();
    progress.RequestStop();  // returns without waiting for the period
    EXPECT_EQ(queue.Size(), 0u);
}
