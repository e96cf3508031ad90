/*
 * Progress displays from this fake log each position into the fake's shared list and queue posted
 * jobs under its mutex; RunPosted later runs that queue on whichever thread calls it.
 */
#include "fake_collect_ui.h"

class FakeProgress : public ProgressDisplay {
public:
    explicit FakeProgress(FakeCollectUi& ui) : ui_(ui) {}
    void SetRange(int, int) override {}
    void SetPosition(int value) override { ui_.positions.push_back(value); }
    void PostToUi(std::function<void()> job) override {
        std::lock_guard<std::mutex> lock(ui_.mutex_);
        ui_.posted_.push_back(std::move(job));
    }

private:
    FakeCollectUi& ui_;
};

void FakeCollectUi::ProcessEvents() { ++eventPasses; }

std::unique_ptr<ProgressDisplay> FakeCollectUi::OpenProgress() {
    ++progressOpened;
    return std::make_unique<FakeProgress>(*this);
}

int FakeCollectUi::RunPosted() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The jobs run only after the lock is released, so a job that posts another does not
        // deadlock; the new job waits for the next call.
        jobs.swap(posted_);
    }
    for (auto& job : jobs)
        job();
    return static_cast<int>(jobs.size());
}
