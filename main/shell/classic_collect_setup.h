#pragma once

#include "main/frame/messages.h"

class DownloadProgress;

// Installs what every classic logger download uses: the progress display, the main window's count
// of downloads in progress, and the progress texts of the main window's messages 45 to 48 with the
// waiting text of the translation (line 170).
void ConfigureClassicCollect(const MessageTable& messages, int& collectCount, DownloadProgress* progress);
