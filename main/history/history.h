#pragma once

#include "main/history/history_file_access.h"
#include "main/history/history_request.h"

// One history file of the current generation ("Versão : 1.99"): reads it into a recording,
// writes a whole recording into it, exports a recording as text. The same object is the live
// recorder of a chart window; its schedule members are kept here for that.
class CHistory : public HistoryFileAccess, public HistoryScheduleState {
public:
    // mode: HistoryRead, HistoryAppend or HistoryCreate (see HistoryFileAccess).
    CHistory(const HIST_ID& request, int mode, CConstante* constants = nullptr);

    // True when a device label, a channel name or the file path differs from the other request.
    bool ChannelsDiffer(const HIST_ID& other) const;
    const std::string& GetFileName() const { return Request.FilePath; }

    // Fills the recording from the file; LoadResult 0 when read, 1 when not (the result's message
    // is the one to show).
    HistoryResult ReadFile(CDevice& device);
    // Writes the whole recording, with the request's slot texts in the channel records. A
    // recording of 16 channels takes the live layout: channels 8-15 go to slots 10-17.
    HistoryResult WriteDevice(const CDevice& device);
    // The text export of the whole recording: 16 value columns, `decimalSeparator` (the
    // desktop's) in place of each value's '.'.
    HistoryResult ExportText(const CDevice& device, const ExportHeading& heading, char decimalSeparator);
    // The rows between from and to (cut to whole seconds): 20 value columns, always '.'.
    HistoryResult ExportTextRange(const CDevice& device, TDateTime from, TDateTime to, const ExportHeading& heading);

    HIST_ID Request;
};
