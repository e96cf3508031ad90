/*
 * Supplies the main window's real worker threads and recorder controls, while opening a .mon file
 * only shows a message that it is not supported yet.
 */
#include "main/shell/forms/stand_in_services.h"

#include "main/history/history_pass.h"
#include "main/monitor/uthreadhist.h"
#include "main/monitor/uthreadmain.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/umain.h"
#include "main/shell/program_files.h"
#include "platform/cp1252.h"

std::unique_ptr<AcquisitionThread> StandInMonitorServices::CreateAcquisitionThread(PassHandOver& handOver) {
    // The polling callback checks the global main window on each pass, so a pass run after it is
    // gone does nothing.
    return std::make_unique<uThreadMain>(handOver, [] {
        if (_FormMain)
            _FormMain->PollDevices();
    });
}

std::unique_ptr<WorkerThread> StandInMonitorServices::CreateHistoryThread() { return std::make_unique<uThreadHist>(); }

void StandInMonitorServices::RestartRecorders() { RestartHistorySchedules(); }

void StandInMonitorServices::StopRecorders() { StopHistoryRecording(); }

bool StandInMonitorServices::LoadMonitorFile(const std::string& path) {
    ShowMessageText(Cp1252::FromUtf8("Esta versão ainda não abre arquivos de monitoração (.mon): ") + TextOfPath(path));
    // Returns true although nothing was loaded, so callers treat the file as handled.
    return true;
}
