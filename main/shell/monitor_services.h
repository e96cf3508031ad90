#pragma once

#include "main/history/file_format.h"
#include "main/monitor/pass_hand_over.h"
#include "main/shell/worker_threads.h"

#include <memory>
#include <string>

class CDevice;
class MdiChild;
struct INCORP_GRAPH;

// What the main window needs of live monitoring: its two threads, the monitoring configuration
// file, the stored communication settings and the recorders.
class MonitorServices {
public:
    virtual ~MonitorServices() = default;
    virtual std::unique_ptr<AcquisitionThread> CreateAcquisitionThread(PassHandOver& handOver) = 0;
    virtual std::unique_ptr<WorkerThread> CreateHistoryThread() = 0;
    // Loads a .mon file; false when it could not be loaded.
    virtual bool LoadMonitorFile(const std::string& path) = 0;
    virtual void LoadCommSettings() = 0;
    // The acquisition interval text of the advanced settings (whole milliseconds).
    virtual std::string AcquisitionIntervalText() = 0;
    // Play: every recorder restarts its schedule and records. Stop: every recorder stops recording.
    virtual void RestartRecorders() = 0;
    virtual void StopRecorders() = 0;
};

// What the main window needs of the stored-file windows.
class FileServices {
public:
    virtual ~FileServices() = default;
    // Opens a .hst file as a chart window of its generation.
    virtual void OpenFileWindow(const std::string& path) = 0;
    // Opens a chart window of the generation's class for a classic logger's download or for a merge
    // or join request (exactly one given). The window, or null when it could not be built (the
    // reason has been shown).
    virtual MdiChild* OpenRecordingWindow(HistoryGeneration, const CDevice* /*downloadSource*/,
                                          const INCORP_GRAPH* /*request*/) {
        return nullptr;
    }
};

// The device list and the history-object list of the device layer.
class DeviceListServices {
public:
    virtual ~DeviceListServices() = default;
    virtual void CreateDeviceLists() = 0;
    // Deletes the configured devices (those of the device table's rows) from the device list.
    virtual void DeleteConfiguredDevices() = 0;
    virtual void FreeDeviceLists() = 0;
};
