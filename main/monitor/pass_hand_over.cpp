#include "main/monitor/pass_hand_over.h"

#include "main/device/acquisition_run.h"

void PassHandOver::SetActive(bool active) {
    std::lock_guard lock(mutex_);
    active_ = active;
    if (!active)
        AcquisitionRun::Pause();
}

bool PassHandOver::GetActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

bool PassHandOver::PollDone() const {
    std::lock_guard lock(mutex_);
    return pollDone_;
}

bool PassHandOver::TryBeginPass() {
    std::lock_guard lock(mutex_);
    if (!active_)
        return false;
    pollDone_ = false;
    return true;
}

void PassHandOver::EndPass() {
    {
        std::lock_guard lock(mutex_);
        pollDone_ = true;
        // A pass that went on after the run flag was cleared took its readings in the run that ended.
        if (!active_)
            AcquisitionRun::Pause();
    }
    passDone_.notify_all();
}

bool PassHandOver::WaitPassDone(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return passDone_.wait_for(lock, limit, [this] { return pollDone_; });
}
