/*
 * Runs the history recording pass on a 500 ms pacing loop and skips a tick while the history gate
 * is held. A second constructor runs any given pass instead.
 */
#include "main/monitor/uthreadhist.h"

#include "main/history/history_pass.h"
#include "main/monitor/history_pass_gate.h"
#include "main/monitor/worker_texts.h"

void SaveHistoryCycle(const Clock& clock, WorkerNotice& notice) {
    if (!HistoryGate().Enter())
        return;
    notice.Run([&clock] { RunHistoryPass(clock); }, HistoryFailedText);
    // This line is always reached, because Run catches every error the pass throws, so the gate is
    // never left entered.
    HistoryGate().Leave();
}

uThreadHist::uThreadHist(const Clock& clock, WorkerNotice::Show report)
    : notice_(std::move(report)), loop_(Interval, [this, &clock] { SaveHistoryCycle(clock, notice_); }, clock) {}

uThreadHist::uThreadHist(std::function<void()> pass, const Clock& clock)
    : loop_(Interval, std::move(pass), clock) {}
