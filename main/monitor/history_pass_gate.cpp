/*
 * Holds are counted under one mutex; Enter refuses a pass while any hold is counted, and Leave
 * wakes holders waiting for the running pass to end.
 */
#include "main/monitor/history_pass_gate.h"

void HistoryPassGate::Hold() {
    std::unique_lock lock(mutex_);
    // Counted before the wait, so no new pass can Enter while this holder waits.
    ++holds_;
    passEnded_.wait(lock, [this] { return !inPass_; });
}

void HistoryPassGate::Release() {
    std::lock_guard lock(mutex_);
    if (holds_ > 0)
        --holds_;
}

bool HistoryPassGate::IsHeld() const {
    std::lock_guard lock(mutex_);
    return holds_ > 0;
}

bool HistoryPassGate::Enter() {
    std::lock_guard lock(mutex_);
    if (holds_ > 0)
        return false;
    inPass_ = true;
    return true;
}

void HistoryPassGate::Leave() {
    {
        std::lock_guard lock(mutex_);
        inPass_ = false;
    }
    passEnded_.notify_all();
}

HistoryPassGate& HistoryGate() {
    static HistoryPassGate gate;
    return gate;
}
