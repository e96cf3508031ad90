#pragma once

#include "main/history/history_file_access.h"
#include "platform/clock.h"

#include <cstdint>

// The recording pass of the history thread over the history-object list (g_HistoryList), every
// 500 ms, and the Play and Stop of live recording.
//
// Schedule of one entry: the first visit arms it (start = clock + 2 s) and records nothing; from
// the start on, records fall due at the start plus whole record intervals, so they do not drift with
// the pass period. A due entry records at most once per pass, and a slot that went by unrecorded
// (passes that came late, an entry that began recording later) is skipped, never made up.

// One visit of an entry's schedule at clock time `nowMs` (the first arms it): true when a record is
// due. A due entry stays due until the pass moves its schedule on to the next slot.
bool ScheduleDue(HistoryScheduleState& schedule, int64_t nowMs);

// One pass: every entry's schedule, and every due recorder that is recording applies its interval
// and records a sample. A recorder whose file fails stops recording and the user is told, without
// the pass waiting for it; the other recorders go on. Returns how many recorders recorded.
int RunHistoryPass(const Clock& clock);

// Play: every entry's schedule starts again and every recorder records (also one stopped by a
// file error, which tries its file again). Stop: no recorder records.
void RestartHistorySchedules();
void StopHistoryRecording();
