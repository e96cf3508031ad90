#include "main/history/history_pass.h"

#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/historyold2.h"
#include "main/history/user_notice.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int64_t ArmingDelayMs = 2000;

const std::string RecordingStopped = "A grava\xE7\xE3o do hist\xF3rico foi interrompida.";

}  // namespace

bool ScheduleDue(HistoryScheduleState& s, int64_t nowMs) {
    const bool first = s.StartTick == 0;
    if (first)
        s.StartTick = nowMs + ArmingDelayMs;
    const int64_t elapsed = nowMs - s.StartTick;
    if (elapsed / std::max(s.RecordCounter, int32_t{1}) < static_cast<int64_t>(s.ActiveInterval) * 1000)
        return false;
    if (!first)
        ++s.RecordCounter;
    if (s.ActiveInterval == 0)
        s.RecordCounter = 1;
    return true;
}

int RunHistoryPass(const Clock& clock) {
    int recorded = 0;
    std::vector<std::string> failures;
    {
        DeviceListLock lock;
        for (size_t i = 0; i < g_HistoryList.size(); ++i) {
            std::visit(
                [&](auto* entry) {
                    if (!entry || !ScheduleDue(*entry, clock.NowMs()))
                        return;
                    if constexpr (std::is_same_v<std::remove_pointer_t<decltype(entry)>, CHistory>) {
                        if (!entry->IsRecording())
                            return;
                        entry->ApplyRecordInterval();
                        ++recorded;
                        if (const HistoryResult result = entry->RecordSample(); !result)
                            failures.push_back(result.Message + "\n" + RecordingStopped);
                    }
                },
                g_HistoryList[i]);
        }
    }
    for (const std::string& text : failures)
        ShowMessageLater(Ui::Icon::Error, text);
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
