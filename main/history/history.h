#pragma once

#include "main/device/estruturas.h"
#include "main/history/history_file_access.h"
#include "main/history/history_request.h"

#include <array>

// One history file of the current generation ("Versão : 1.99"): reads it into a recording,
// writes a whole recording into it, exports a recording as text. The same object is the live
// recorder of a chart window; its schedule members are kept here for that.
class CHistory : public HistoryFileAccess, public HistoryScheduleState {
public:
    // mode: HistoryRead, HistoryAppend or HistoryCreate (see HistoryFileAccess).
    CHistory(const HIST_ID& request, int mode, CConstante* constants = nullptr);

    // True when a device label, a channel name or the file path differs from the other request.
    bool ChannelsDiffer(const HIST_ID& other) const;
    // True when a slot's tag or unit differs from the other request's.
    bool RecordsDiffer(const HIST_ID& other) const;
    const std::string& GetFileName() const { return Request.FilePath; }

    // Fills the recording from the file; LoadResult 0 when read, 1 when not (the result's message
    // is the one to show).
    HistoryResult ReadFile(CDevice& device, const ReadProgress& progress = {});
    // Writes the whole recording, with the request's slot texts in the channel records. A
    // recording of 16 channels takes the live layout: channels 8-15 go to slots 10-17.
    HistoryResult WriteDevice(const CDevice& device);
    // The text export of the whole recording: 16 value columns, `decimalSeparator` (the
    // desktop's) in place of each value's '.'.
    HistoryResult ExportText(const CDevice& device, const ExportHeading& heading, char decimalSeparator);
    // The rows between from and to (cut to whole seconds): 20 value columns, always '.'.
    HistoryResult ExportTextRange(const CDevice& device, TDateTime from, TDateTime to, const ExportHeading& heading);

    // Live recording (history_recorder.cpp). The history thread records while the user-interface
    // thread changes these; each call takes DeviceListLock, and the chart window changes its pen
    // table, its constants and the devices' sums under that lock too.
    void SetPenTable(const PEN_CONF* table);  // null leaves the table set before
    // The window's decimal places of its 8 pens: slots 0-7 take them rather than their device's, so
    // a device shown in two windows is recorded by each with its own.
    void SetPenDecimals(const int8_t* decimals);
    // From now on the recorder records with its own copy of the pen table and decimal places it has
    // now, whatever the window then does to its own: a recorder kept while the window's pens change
    // goes on with what it was made with. SetPenTable and SetPenDecimals follow the window again.
    void KeepOwnPenSettings();
    // Creates the file of a new recording (mode 2) with the header and channel records its records
    // will carry, the constant lines as `constants` describes them; a file that cannot take them is
    // not made (its result tells why). With no slot's device in the list there is nothing to describe
    // the file with yet: the file is made empty and its first record writes the header.
    HistoryResult MakeFile(const CConstante* constants);
    // A slot of the recorder names this device (the first of the list with the slot's label). The
    // caller holds DeviceListLock.
    bool RecordsDevice(const CDevice& device) const;
    // A changed interval restarts the schedule, so records follow the new interval from now on.
    void SetRecordInterval(uint16_t seconds);
    uint16_t GetRecordInterval() const;
    void ApplyRecordInterval();
    void SetRecording(bool on);
    // Recording and not stopped by a file error.
    bool IsRecording() const;
    bool IsIdle() const;
    // One recording pass: appends one sample record of the devices' current readings (the header and
    // channel records first in a new file). A device without a reading of the acquisition's run under
    // way (acquisition_run.h) records the missing value; with no such reading at all, no record is
    // appended. A file error stops this recorder's recording until the schedules restart (Play); the
    // result carries the text to show.
    HistoryResult RecordSample();
    HistoryResult RecordSampleAt(TDateTime now);
    // Whether a recorder of `request`, with the window's `penDecimals` (8) and `constants`, may add its
    // records to the file the request names (LiveFileTakes): the header interval and the channel
    // records it would write are those the file holds, so its records keep their meaning.
    static bool FileTakes(const HIST_ID& request, const int8_t* penDecimals, const CConstante* constants);

    HIST_ID Request;
    bool RecordingFailed = false;  // a file error ended the recording

private:
    std::array<PEN_CONF, 8> ownPens_{};
    std::array<int8_t, 8> ownDecimals_{};
};
