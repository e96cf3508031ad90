#pragma once

#include "main/shell/link_services.h"
#include "main/shell/monitor_services.h"

// The monitoring services of the main window: its two worker threads and the recorders' Play and
// Stop are the real ones; a .mon file is answered with a message that it cannot be opened yet.
class StandInMonitorServices : public MonitorServices {
public:
    // The acquisition thread runs the main window's polling pass (TFormMain::PollDevices).
    std::unique_ptr<AcquisitionThread> CreateAcquisitionThread(PassHandOver& handOver) override;
    std::unique_ptr<WorkerThread> CreateHistoryThread() override;
    bool LoadMonitorFile(const std::string& path) override;
    void LoadCommSettings() override {}
    std::string AcquisitionIntervalText() override { return "1000"; }
    void RestartRecorders() override;
    void StopRecorders() override;
};
