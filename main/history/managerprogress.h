#pragma once

// ManagerProgress: the thread that moves the download's progress bar. Every period it hands one
// update to the user-interface thread, which reads the library's percentage and sets the bar; the
// thread itself touches neither the library nor a widget. It never waits for the update, and
// hands over no new one while the last is still pending, so the two threads never wait for each
// other and a busy user-interface thread does not pile updates up.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ManagerProgress {
public:
    using Post = std::function<void(std::function<void()>)>;

    // `post` queues a job on the user-interface thread; `update` is that job's work.
    ManagerProgress(Post post, std::function<void()> update,
                    std::chrono::milliseconds period = std::chrono::milliseconds(100));
    ~ManagerProgress();
    ManagerProgress(const ManagerProgress&) = delete;
    ManagerProgress& operator=(const ManagerProgress&) = delete;

    void Resume();
    // Stops the loop and waits for the thread's end; an update already queued may still run.
    void RequestStop();

private:
    void Execute();

    Post post_;
    std::function<void()> update_;
    std::chrono::milliseconds period_;
    std::shared_ptr<std::atomic<bool>> pending_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
