#include "main/history/history_pass.h"

#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/historyold2.h"
#include "main/history/user_notice.h"

#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int64_t ArmingDelayMs = 2000;

const std::string RecordingStopped = "A gravação do histórico foi interrompida.";

// After a record at nowMs the next one falls due at the first slot of the schedule after now: the
// slots that went by while passes came late, or before the entry recorded at all, are skipped, not
// made up with records half a second apart. An interval of 0 is due at every pass. Only a due
// schedule moves on, and a due one has started: nowMs is not before its start.
void MoveToNextSlot(HistoryScheduleState& s, int64_t nowMs) {
    const int64_t intervalMs = static_cast<int64_t>(s.ActiveInterval) * 1000;
    if (intervalMs == 0) {
        s.RecordCounter = 1;
        return;
    }
    s.RecordCounter = static_cast<int32_t>(std::min<int64_t>((nowMs - s.StartTick) / intervalMs + 1, INT32_MAX));
}

}  // namespace

bool ScheduleDue(HistoryScheduleState& s, int64_t nowMs) {
    if (s.StartTick == 0)
        s.StartTick = nowMs + ArmingDelayMs;
    const int64_t elapsed = nowMs - s.StartTick;
    return elapsed / std::max(s.RecordCounter, int32_t{1}) >= static_cast<int64_t>(s.ActiveInterval) * 1000;
}

int RunHistoryPass(const Clock& clock) {
    int recorded = 0;
    std::vector<std::string> failures;
    {
        DeviceListLock lock;
        for (size_t i = 0; i < g_HistoryList.size(); ++i) {
            std::visit(
                [&](auto* entry) {
                    const int64_t now = clock.NowMs();
                    if (!entry || !ScheduleDue(*entry, now))
                        return;
                    constexpr bool recorder = std::is_same_v<std::remove_pointer_t<decltype(entry)>, CHistory>;
                    bool records = false;
                    if constexpr (recorder) {
                        records = entry->IsRecording();
                        if (records)
                            entry->ApplyRecordInterval();  // the next slot follows the interval of this record
                    }
                    MoveToNextSlot(*entry, now);
                    if constexpr (recorder) {
                        if (!records)
                            return;
                        ++recorded;
                        if (const HistoryResult result = entry->RecordSample(); !result)
                            failures.push_back(result.Message + "\n" + RecordingStopped);
                    }
                },
                g_HistoryList[i]);
        }
    }
    for (const std::string& text : failures)
        ShowMessageLater(Ui::Icon::Error, QString::fromStdString(text));
    return recorded;
}

void RestartHistorySchedules() {
    DeviceListLock lock;
    for (HistoryEntry& e : g_HistoryList)
        std::visit(
            [](auto* entry) {
                if (!entry)
                    return;
                entry->StartTick = 0;
                entry->RecordCounter = 1;
                entry->Recording = true;
                if constexpr (std::is_same_v<std::remove_pointer_t<decltype(entry)>, CHistory>)
                    entry->RecordingFailed = false;
            },
            e);
}

void StopHistoryRecording() {
    DeviceListLock lock;
    for (HistoryEntry& e : g_HistoryList)
        std::visit(
            [](auto* entry) {
                if (entry)
                    entry->Recording = false;
            },
            e);
}
