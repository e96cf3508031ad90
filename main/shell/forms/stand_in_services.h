#pragma once

#include "main/shell/link_services.h"
#include "main/shell/monitor_services.h"

// Stand-ins for the subsystems that are not built yet: the threads poll and record nothing, and a .mon file is answered with a message that it cannot be opened yet.
class StandInMonitorServices : public MonitorServices {
public:
    std::unique_ptr<AcquisitionThread> CreateAcquisitionThread(PassHandOver& handOver) override;
    std::unique_ptr<WorkerThread> CreateHistoryThread() override;
    bool LoadMonitorFile(const std::string& path) override;
    void LoadCommSettings() override {}
    std::string AcquisitionIntervalText() override { return "1000"; }
    void RestartRecorders() override {}
    void StopRecorders() override {}
};
