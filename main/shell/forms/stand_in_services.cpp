#include "main/shell/forms/stand_in_services.h"

#include "main/shell/forms/shell_ui.h"
#include "main/shell/periodic_worker.h"
#include "main/shell/program_files.h"
#include "platform/cp1252.h"

std::unique_ptr<AcquisitionThread> StandInMonitorServices::CreateAcquisitionThread(PassHandOver& handOver) {
    return std::make_unique<StandInAcquisitionThread>(handOver);
}

std::unique_ptr<WorkerThread> StandInMonitorServices::CreateHistoryThread() {
    return std::make_unique<StandInHistoryThread>();
}

bool StandInMonitorServices::LoadMonitorFile(const std::string& path) {
    ShowMessageText(Cp1252::FromUtf8("Esta versão ainda não abre arquivos de monitoração (.mon): ") + TextOfPath(path));
    return true;
}
