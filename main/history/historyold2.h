#pragma once

#include "main/history/history_file_access.h"
#include "main/history/history_request.h"

// One history file of the "Versão - 1.81" generation (and its read-only "Versão - 1.60" variant
// with 16-bit values): read, whole-recording write (always "Versão - 1.81") and text export. It
// sits in the history-object list like a recorder but never records.
class CHistoryOLD2 : public HistoryFileAccess, public HistoryScheduleState {
public:
    CHistoryOLD2(const HISTOLD2_ID& request, int mode, CConstante* constants = nullptr);

    // Fills the recording from the file and the request's slot tables from its channel records.
    HistoryResult ReadFile(CDevice& device, const ReadProgress& progress = {});
    HistoryResult WriteDevice(const CDevice& device);
    HistoryResult ExportText(const CDevice& device, const ExportHeading& heading, char decimalSeparator);
    HistoryResult ExportTextRange(const CDevice& device, TDateTime from, TDateTime to, const ExportHeading& heading);

    HISTOLD2_ID Request;
};
