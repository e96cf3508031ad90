#pragma once

#include "main/monitor/pacing_loop.h"
#include "main/monitor/pass_hand_over.h"
#include "main/monitor/worker_notice.h"
#include "main/monitor/worker_thread.h"
#include "platform/clock.h"

#include <functional>

// The acquisition thread. Each period it runs the polling pass when the hand-over's run flag is set
// and skips it otherwise; the period goes on either way. A pass runs between the hand-over's
// TryBeginPass and EndPass and holds the link mutex throughout, so a window that has cleared the run
// flag and seen the pass done has the link to itself. An error that escapes a pass is reported to
// the user (once until another one comes) and the thread keeps running.
class uThreadMain : public AcquisitionThread {
public:
    static constexpr int DefaultInterval = 1000;

    uThreadMain(PassHandOver& handOver, std::function<void()> pollPass, const Clock& clock = Clock::System(),
                WorkerNotice::Show report = {});

    void Terminate() override { loop_.Terminate(); }
    bool GetStopped() const override { return loop_.GetStopped(); }
    bool GetActive() const override { return handOver_.GetActive(); }
    void SetActive(bool active) override { handOver_.SetActive(active); }
    int GetInterval() const override { return loop_.GetInterval(); }
    void SetInterval(int ms) override { loop_.SetInterval(ms); }

private:
    void Cycle();

    PassHandOver& handOver_;
    std::function<void()> pollPass_;
    WorkerNotice notice_;
    PacingLoop loop_;  // last: its thread starts once the members above are built
};
