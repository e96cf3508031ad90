/*
 * Builds, from the configuration dialog's fields, the records a live window's recorder should
 * write. It then uses that plan to name a new history file and to choose what Apply does with the
 * existing recorder. Every file test goes through RecordingPlan::FileTakes, and the interval tests
 * rerun it on a copy of the plan that carries another interval.
 */
#include "main/monitor/recording_plan.h"

#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/live_file.h"
#include "main/history/recordings.h"
#include "platform/delphi_time.h"

bool RecordingPlan::FileTakes(const std::string& path) const {
    // This is a copy, so the plan's own FilePath stays as it is while any path is tried.
    HIST_ID request = Request;
    request.FilePath = path;
    return CHistory::FileTakes(request, Decimals.data(), &Constants);
}

void SettlePenRow(MonitorPenRow& row, bool listed) {
    if (!listed) {
        row.Tag.clear();
        row.Unit.clear();
        row.Decimals.clear();
    }
    // This runs after the clearing, so the pen of an unlisted device is tagged with its channel
    // text.
    if (row.Tag.empty())
        row.Tag = row.Channel;
}

std::string PenChannelName(const MonitorApplyFields& fields, int pen) {
    const std::string& name = fields.ChannelNames[static_cast<std::size_t>(pen)];
    return name.empty() ? fields.Pens[static_cast<std::size_t>(pen)].Channel : name;
}

void SetConstantTexts(CConstante& constants, int which, bool on, const MonitorConstantRow& row) {
    if (which == 1) {
        constants.SetEnabled1(on);
        // Switching a line off leaves its earlier texts in place.
        if (!on)
            return;
        constants.SetTag1(row.Tag);
        constants.SetUnit1(row.Unit);
        constants.SetName1(row.Name);
    } else {
        constants.SetEnabled2(on);
        if (!on)
            return;
        constants.SetTag2(row.Tag);
        constants.SetUnit2(row.Unit);
        constants.SetName2(row.Name);
    }
}

RecordingPlan PlanRecording(const MonitorApplyFields& fields, const std::array<int, kLivePenCount>& decimals,
                            const std::string& none) {
    RecordingPlan plan;
    for (int i = 0; i < kLivePenCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        MonitorPenRow row = fields.Pens[k];
        bool listed = false;
        {
            // The lock is held for the lookup alone; the rest of the row is worked on without it.
            DeviceListLock lock;
            listed = FindDeviceByName(row.Device) != nullptr;
        }
        SettlePenRow(row, listed);
        plan.Request.Devices[k] = row.Device;
        plan.Request.Channels[k] = PenChannelName(fields, i);
        plan.Request.Tags[k] = row.Tag;
        plan.Request.Units[k] = row.Unit;
        // A pen whose device is not listed records 0 decimal places, whatever was checked.
        plan.Decimals[k] = static_cast<int8_t>(listed ? decimals[k] : 0);
    }
    // The request holds 16 device slots; those past the live pens are set to the none text.
    for (std::size_t slot = kLivePenCount; slot < 16; ++slot)
        plan.Request.Devices[slot] = none;
    plan.Request.RecordInterval = static_cast<uint16_t>(fields.Seconds);
    for (int which = 1; which <= 2; ++which) {
        const MonitorConstantRow& row = fields.ConstantRows[static_cast<std::size_t>(which - 1)];
        // A line is on only when constants are ticked and its row has a name.
        SetConstantTexts(plan.Constants, which, fields.Constants && !row.Name.empty(), row);
    }
    return plan;
}

namespace {

// The path with "_" and `suffix` inserted before its last four characters (its ".hst").
std::string SuffixedPath(const std::string& path, const std::string& suffix) {
    // A path shorter than four characters gets the suffix at its front: "ab" with "x" gives
    // "_xab".
    const std::size_t cut = path.size() >= 4 ? path.size() - 4 : 0;
    return path.substr(0, cut) + "_" + suffix + path.substr(cut);
}

// The dated name: "_dd_mm_yyyy".
std::string DatedPath(const std::string& path, TDateTime date) {
    std::string day = DelphiTime::DateToStr(date);  // dd/mm/yyyy
    for (char& c : day)
        if (c == '/')
            c = '_';
    return SuffixedPath(path, day);
}

// A numbered name: "_n".
std::string NumberedPath(const std::string& path, int n) { return SuffixedPath(path, std::to_string(n)); }

}  // namespace

std::string NewHistoryPath(const std::string& path, TDateTime today, const RecordingPlan& plan) {
    const std::string dated = DatedPath(path, today);
    std::string candidate = dated;
    // Passing nullptr excludes no recorder. The dated name is tried first and then its numbered
    // forms, so "a.hst" leads to "a_dd_mm_yyyy.hst" and then to "a_dd_mm_yyyy_2.hst".
    for (int n = 2; !plan.FileTakes(candidate) || FileRecordedByAnotherRecorder(candidate, nullptr); ++n)
        candidate = NumberedPath(dated, n);
    return candidate;
}

bool RecorderChanged(const CHistory& recorder, const RecordingPlan& plan) {
    // The file test comes last, so it runs only when channels and records match.
    return HistoryChannelsDiffer(&recorder, plan.Request) || HistoryRecordsDiffer(&recorder, plan.Request) ||
           !plan.FileTakes(plan.Request.FilePath);
}

bool OnlyIntervalChanged(const CHistory& recorder, const RecordingPlan& plan) {
    const uint16_t running = recorder.GetRecordInterval();
    // When the interval is unchanged, or anything else differs, the change is not the interval
    // alone.
    if (plan.Request.RecordInterval == running || HistoryChannelsDiffer(&recorder, plan.Request) ||
        HistoryRecordsDiffer(&recorder, plan.Request))
        return false;
    RecordingPlan atRunning = plan;
    atRunning.Request.RecordInterval = running;
    return atRunning.FileTakes(plan.Request.FilePath);
}

bool OnlyIntervalKeepsOut(const RecordingPlan& plan, const std::string& path) {
    const auto recorded = LiveFileInterval(path);
    // When the file yields no interval, or yields the same one, the interval alone cannot be what
    // keeps the plan out.
    if (!recorded || *recorded == plan.Request.RecordInterval)
        return false;
    RecordingPlan atRecorded = plan;
    atRecorded.Request.RecordInterval = *recorded;
    return atRecorded.FileTakes(path);
}

RecorderStep DecideRecorderStep(const CHistory* recorder, const RecordingPlan& plan, bool fileHasData) {
    if (!recorder)
        return RecorderStep::Create;
    if (!RecorderChanged(*recorder, plan))
        return RecorderStep::Keep;
    // When the file holds data, only an interval-only change offers a new dated file; any other
    // change keeps the recorder and warns.
    if (fileHasData)
        return OnlyIntervalChanged(*recorder, plan) ? RecorderStep::NewFileAsked : RecorderStep::KeepWarned;
    // A changed recorder over a file without data is offered a fresh file, whatever changed, the
    // interval included.
    return RecorderStep::ReplaceAsked;
}
