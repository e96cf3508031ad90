/*
 * Restarts the acquisition for the box's lifetime if it ran before the pause and is stopped now,
 * and pauses it again, waiting for its pass, when the box is destroyed.
 */
#include "main/monitor/acquisition_during_box.h"

#include "main/monitor/apply_passes.h"
#include "main/monitor/monitor_apply.h"

AcquisitionDuringBox::AcquisitionDuringBox(MonitorApplyHost& host, bool ranBeforePause)
    : host_(host), resumed_(ranBeforePause && !host.AcquisitionActive()) {
    if (resumed_)
        host_.SetAcquisitionActive(true);
}

AcquisitionDuringBox::~AcquisitionDuringBox() {
    if (resumed_)
        PauseAcquisition(host_);
}
