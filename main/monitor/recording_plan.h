#pragma once

#include "main/history/constante.h"
#include "main/history/history_request.h"
#include "main/monitor/monitor_apply.h"

#include <array>
#include <cstdint>
#include <string>

class CHistory;

// What the recorder of an Apply is to write into its file's channel records, worked out from the
// dialog's fields before the window changes, so the file it records into can be chosen or refused
// first: per pen the device, channel, tag and unit as Apply leaves them (the request), the pens'
// decimal places, the constant lines' texts, the record interval.
struct RecordingPlan {
    HIST_ID Request;  // FilePath set once the file is chosen
    std::array<int8_t, kLivePenCount> Decimals{};
    CConstante Constants;

    // The file takes the plan's records without their meaning changing (CHistory::FileTakes).
    bool FileTakes(const std::string& path) const;
};

// A pen row as Apply leaves it: a pen whose device is not listed loses its tag, unit and decimal
// places; an empty tag takes the channel's text.
void SettlePenRow(MonitorPenRow& row, bool listed);

// The channel a pen records: the name behind its selected item, else the item's text.
std::string PenChannelName(const MonitorApplyFields& fields, int pen);

// The constant line `which` (1 or 2) on or off with the texts of its row; its value is not touched.
void SetConstantTexts(CConstante& constants, int which, bool on, const MonitorConstantRow& row);

// The plan for the fields with the pens' checked decimal places (`decimals`).
RecordingPlan PlanRecording(const MonitorApplyFields& fields, const std::array<int, kLivePenCount>& decimals,
                            const std::string& none);

// The name of a new file beside the existing one at `path`: the dated name ("_dd_mm_yyyy" before the
// ".hst"), or when that holds a recording the plan's records do not fit or a recorder records into
// it, the first of its numbered names ("_2", "_3", ... before the ".hst") that is free, empty or
// takes them, and that no recorder records into.
std::string NewHistoryPath(const std::string& path, TDateTime today, const RecordingPlan& plan);

// A window's recorder no longer records what the plan asks: other devices, channels or file (the
// recorder's own test), other tags or units, or a file it has written to that does not take the
// plan's records (other decimal places, constants or interval).
bool RecorderChanged(const CHistory& recorder, const RecordingPlan& plan);

// Of the changes RecorderChanged finds, only the record interval: the recorder's file would take the
// plan's records at the recorder's own interval.
bool OnlyIntervalChanged(const CHistory& recorder, const RecordingPlan& plan);

// The file at `path` holds a recording that the plan's records fit but for their interval.
bool OnlyIntervalKeepsOut(const RecordingPlan& plan, const std::string& path);

// What Apply does with a window's recorder for the plan, and what it tells or asks first.
enum class RecorderStep {
    Create,        // the window has none: one is made for the plan
    Keep,          // it records what the plan asks: it stays, its interval and mode follow the plan
    KeepWarned,    // other pens on a file with data: the pens-changed warning, it stays as it was
    ReplaceAsked,  // other pens on a file without data: asked, Yes makes the file anew for the plan
    NewFileAsked,  // a new interval alone on a file with data: asked, Yes records into a new dated file
};

// The step for the window's recorder (null: none), the plan and whether its file holds records.
RecorderStep DecideRecorderStep(const CHistory* recorder, const RecordingPlan& plan, bool fileHasData);
