#pragma once

#include "main/history/history_result.h"

#include <string>
#include <string_view>

// How a live recorder adds to its history file (current generation): each pass opens the file,
// writes its bytes in one write call and closes it, so the file is closed between passes and a
// recorder killed during a pass leaves at most one partial record at the end. Before appending,
// such a partial record (or a partial header) left by an earlier run is cut off, so every later
// record stays aligned.

// Creates the file (emptying an existing one) with `bytes`: header, channel records, records.
HistoryResult CreateLiveFile(const std::string& path, std::string_view bytes);

// Appends whole sample records to an existing file. `header` is what a file too short to hold its
// header gets first (its partial content is replaced); a file that does not begin like a
// current-generation file is appended to as it is, without cutting.
HistoryResult AppendLiveRecords(const std::string& path, std::string_view header, std::string_view records);
