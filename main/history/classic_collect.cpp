/*
 * Starts the classic logger download with the services the program installed. A function-local
 * static holds those services. The wrapper opens a link to the recording's address, using the read
 * function of the model's command type. It then copies the services and g_EraseAfterCollect into a
 * job, which it passes to the job-based overload.
 */
#include "main/history/classic_collect.h"

#include "main/device/plugin_binding.h"
#include "main/device/serial_logger_link.h"
#include "main/history/save_recording.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

ClassicCollectServices& ClassicCollectEnvironment() {
    static ClassicCollectServices services;
    return services;
}

int DownloadLoggerMemory(CDevice* recording) {
    const ClassicCollectServices& services = ClassicCollectEnvironment();
    const std::unique_ptr<LoggerLink> link = OpenLoggerLink(
        recording->GetAddress(), LoggerReadFunction(CallDvGetCommandType(recording->GetModel(), 0)));
    LoggerDownloadJob job;
    job.Link = link.get();
    job.Progress = services.Progress;
    job.CollectCount = services.CollectCount;
    job.Texts = services.Texts;
    job.EraseAfterCollect = g_EraseAfterCollect;
    job.SaveBeforeErase = services.SaveBeforeErase;
    // When no Warn service is installed, the cp1252 text goes to a Ui warning box after conversion
    // to a QString.
    job.Warn = services.Warn ? services.Warn : [](const std::string& text) {
        Ui::Get().Warning(QString(), Cp1252::ToQString(text));
    };
    return DownloadLoggerMemory(recording, job);
}

bool SaveDownloadedRecording(const CDevice& recording, const std::string& path) {
    return SaveFileWindow(path, recording, GenerationCurrent).Ok();
}
