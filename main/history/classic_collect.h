#pragma once

#include "main/device/device.h"
#include "main/history/logger_download.h"

#include <functional>
#include <string>

// The classic logger download as the file window of a download starts it: on the program's open
// link, with the services the program installed at start.

// What the program gives every classic download. The main window fills it at start; the collect
// dialog sets SaveBeforeErase before a download with the erase option.
struct ClassicCollectServices {
    DownloadProgress* Progress = nullptr;
    int* CollectCount = nullptr;  // the main window's count of downloads in progress
    LoggerDownloadTexts Texts;
    // Tells the user (cp1252); by default a warning box of the Ui service.
    std::function<void(const std::string&)> Warn;
    std::function<bool(const CDevice&)> SaveBeforeErase;
};
ClassicCollectServices& ClassicCollectEnvironment();

// Downloads the logger the recording describes (its slave address and model) over the open link,
// with g_EraseAfterCollect and the installed services. Result codes: ClassicDownloadResult.
int DownloadLoggerMemory(CDevice* recording);

// Writes a downloaded recording as a current-generation .hst file, as the chart window of a download
// saves it. False when the file could not be written (the user was shown why).
bool SaveDownloadedRecording(const CDevice& recording, const std::string& path);
