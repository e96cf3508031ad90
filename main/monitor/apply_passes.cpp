/*
 * Tracks the acquisition and the history gate around one Apply. The run state is recorded at
 * construction and Hold pauses and holds the gate. The destructor releases the gate and, unless
 * Settled was called, restarts an acquisition that had been running.
 */
#include "main/monitor/apply_passes.h"

#include "main/monitor/history_pass_gate.h"
#include "main/monitor/monitor_apply.h"

ApplyPasses::ApplyPasses(MonitorApplyHost& host) : host_(host), ran_(host.AcquisitionActive()) {}

ApplyPasses::~ApplyPasses() {
    if (settled_)
        ReleaseGate();
    else
        LetGo();
}

void PauseAcquisition(MonitorApplyHost& host) {
    if (!host.AcquisitionActive())
        return;
    host.SetAcquisitionActive(false);
    host.WaitPassDone();
}

void ApplyPasses::Hold() {
    if (gateHeld_)
        return;
    PauseAcquisition(host_);
    host_.Gate().Hold();
    gateHeld_ = true;
}

void ApplyPasses::LetGo() {
    ReleaseGate();
    if (ran_ && !host_.AcquisitionActive())
        host_.SetAcquisitionActive(true);
}

void ApplyPasses::ReleaseGate() {
    if (!gateHeld_)
        return;
    host_.Gate().Release();
    gateHeld_ = false;
}
