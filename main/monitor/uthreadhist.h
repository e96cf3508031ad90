#pragma once

#include "main/monitor/pacing_loop.h"
#include "main/monitor/worker_notice.h"
#include "main/monitor/worker_thread.h"
#include "platform/clock.h"

#include <functional>

// One recording pass over the history-object list (each due recorder that is recording appends a
// sample), skipped while the history gate is held (history_pass_gate.h). A recorder whose file fails is stopped and reported by the pass itself; an error that
// escapes the pass is reported through `notice` and the next pass runs as usual.
void SaveHistoryCycle(const Clock& clock, WorkerNotice& notice);

// The history thread: runs the recording pass every 500 ms from its creation to its end; it takes no
// part in the link's hand-over.
class uThreadHist : public WorkerThread {
public:
    static constexpr int Interval = 500;

    // Runs SaveHistoryCycle on `clock`.
    explicit uThreadHist(const Clock& clock = Clock::System(), WorkerNotice::Show report = {});
    // Runs another pass (tests and stand-ins).
    uThreadHist(std::function<void()> pass, const Clock& clock = Clock::System());

    void Terminate() override { loop_.Terminate(); }
    bool GetStopped() const override { return loop_.GetStopped(); }

private:
    WorkerNotice notice_;
    PacingLoop loop_;  // last: its thread starts once the notice is built
};
