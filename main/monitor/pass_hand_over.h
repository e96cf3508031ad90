#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// The hand-over between the acquisition thread and a window that needs the link: the window clears
// the run flag and waits until the polling pass reports it is done. Taking the run flag and clearing
// the pass-done flag at the start of a pass is one step, so a waiter that sees the pass done can rely
// on no pass running until the run flag is set again. Clearing the run flag ends the acquisition's
// run (acquisition_run.h), and so does the end of a pass that was under way then: the readings left
// in the devices are from then on stale.
class PassHandOver {
public:
    void SetActive(bool active);
    bool GetActive() const;
    // Pass-done flag; true whenever no polling pass runs.
    bool PollDone() const;

    // Start of a pass on the acquisition thread: when the run flag is set, clears the pass-done flag
    // and returns true; otherwise returns false and no pass runs.
    bool TryBeginPass();
    // End of a pass: sets the pass-done flag and wakes the waiters.
    void EndPass();

    // Waits until the pass-done flag is set, at most `limit`. True when it was set in time.
    bool WaitPassDone(std::chrono::milliseconds limit) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable passDone_;
    bool active_ = false;
    bool pollDone_ = true;
};
