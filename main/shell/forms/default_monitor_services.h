#pragma once

#include "main/shell/monitor_services.h"

struct CommDialogs;

// The monitoring services of the main window: its two worker threads, the recorders' Play and Stop,
// the stored communication settings and the monitoring configuration file (read into the main
// window's dialogs and live windows).
class DefaultMonitorServices : public MonitorServices {
public:
    explicit DefaultMonitorServices(CommDialogs& comm) : comm_(comm) {}

    // The acquisition thread runs the main window's polling pass (TFormMain::PollDevices).
    std::unique_ptr<AcquisitionThread> CreateAcquisitionThread(PassHandOver& handOver) override;
    std::unique_ptr<WorkerThread> CreateHistoryThread() override;
    bool LoadMonitorFile(const std::string& path) override;
    // Loads the stored settings into the communication dialogs and rebuilds the device list.
    void LoadCommSettings() override;
    // The acquisition interval field of the advanced settings.
    std::string AcquisitionIntervalText() override;
    void RestartRecorders() override;
    void StopRecorders() override;

private:
    CommDialogs& comm_;
};
