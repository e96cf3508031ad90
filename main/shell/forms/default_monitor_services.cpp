/*
 * Creates the main window's acquisition and history threads and forwards the recorder,
 * monitor-file and communication-settings calls to the program's global functions and to the
 * communication dialogs.
 */
#include "main/shell/forms/default_monitor_services.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/frame/program_files.h"
#include "main/history/history_pass.h"
#include "main/monitor/uthreadhist.h"
#include "main/monitor/uthreadmain.h"
#include "main/shell/forms/monitor_file_forms.h"
#include "main/shell/forms/umain.h"
#include "platform/cp1252.h"

std::unique_ptr<AcquisitionThread> DefaultMonitorServices::CreateAcquisitionThread(PassHandOver& handOver) {
    // The pass callback looks up _FormMain on every pass and skips polling while it is null.
    return std::make_unique<uThreadMain>(handOver, [] {
        if (_FormMain)
            _FormMain->PollDevices();
    });
}

std::unique_ptr<WorkerThread> DefaultMonitorServices::CreateHistoryThread() { return std::make_unique<uThreadHist>(); }

void DefaultMonitorServices::RestartRecorders() { RestartHistorySchedules(); }

void DefaultMonitorServices::StopRecorders() { StopHistoryRecording(); }

bool DefaultMonitorServices::LoadMonitorFile(const std::string& path) {
    // False when there is no main window or the load fails.
    return _FormMain && _FormMain->MonitorFiles().Load(path);
}

void DefaultMonitorServices::LoadCommSettings() { ::LoadCommSettings(comm_); }

std::string DefaultMonitorServices::AcquisitionIntervalText() { return comm_.FormAdvance->GetIntervalText(); }
