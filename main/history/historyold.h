#pragma once

#include "main/history/history_file_access.h"
#include "main/history/history_request.h"

// One history file of the oldest generation (no version text, 16 channels, 16-bit values, no
// alarm states): read, whole-recording write and text export. Never a recorder.
class CHistoryOld : public HistoryFileAccess {
public:
    CHistoryOld(const HISTOLD_ID& request, int mode);

    // Fills the recording (16 channels) and the request's slot tables from the file.
    HistoryResult ReadFile(CDevice& device, const ReadProgress& progress = {});
    // Writes channels 0 to 15. A value that does not fit 16 bits once scaled fails the save with
    // a message naming its channel, and the file is left as it was.
    HistoryResult WriteDevice(const CDevice& device);
    HistoryResult ExportText(const CDevice& device, const ExportHeading& heading, char decimalSeparator);
    // The rows from `from` on, up to the first row after `to`: 16 value columns, always '.'.
    HistoryResult ExportTextRange(const CDevice& device, TDateTime from, TDateTime to, const ExportHeading& heading);

    HISTOLD_ID Request;
};
