/*
 * Runs a timer thread that, every period, posts one update job to the user-interface thread. The
 * shared pending_ flag keeps at most one job queued at a time.
 */
#include "main/history/managerprogress.h"

#include <atomic>

ManagerProgress::ManagerProgress(Post post, std::function<void()> update, std::chrono::milliseconds period)
    : post_(std::move(post)), update_(std::move(update)), period_(period),
      pending_(std::make_shared<std::atomic<bool>>(false)) {}

ManagerProgress::~ManagerProgress() { RequestStop(); }

void ManagerProgress::Resume() {
    if (!thread_.joinable())
        thread_ = std::thread(&ManagerProgress::Execute, this);
}

void ManagerProgress::RequestStop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ManagerProgress::Execute() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, period_, [this] { return stop_; })) {
        // exchange returns the old flag: true means the last job has not run yet, so this tick
        // posts nothing.
        if (pending_->exchange(true))
            continue;
        // The job holds its own copies of the flag and the update, so it can still run after this
        // object is destroyed.
        post_([pending = pending_, update = update_] {
            pending->store(false);
            update();
        });
    }
}
