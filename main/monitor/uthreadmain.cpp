/*
 * Paces the acquisition polling pass. On each tick Cycle asks the hand-over for a pass, runs it
 * under the link mutex through the worker notice, and ends the pass on every way out of Cycle.
 */
#include "main/monitor/uthreadmain.h"

#include "main/device/link_state.h"
#include "main/monitor/worker_texts.h"

#include <mutex>

uThreadMain::uThreadMain(PassHandOver& handOver, std::function<void()> pollPass, const Clock& clock,
                         WorkerNotice::Show report)
    : handOver_(handOver), pollPass_(std::move(pollPass)), notice_(std::move(report)),
      loop_(DefaultInterval, [this] { Cycle(); }, clock) {}

void uThreadMain::Cycle() {
    if (!handOver_.TryBeginPass())
        return;
    // EndPass is called from a destructor, so the hand-over sees the pass as ended even if Run or
    // the lock throws.
    struct PassEnd {
        PassHandOver& handOver;
        ~PassEnd() { handOver.EndPass(); }
    } end{handOver_};
    notice_.Run(
        [this] {
            std::lock_guard lock(LinkMutex());
            // With an empty poll function the lock is still taken and released, so the cycle does
            // nothing.
            if (pollPass_)
                pollPass_();
        },
        AcquisitionFailedText);
}
