#pragma once

#include "main/history/history_result.h"
#include "main/history/hst_layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a live recorder adds to its history file (current generation): each pass opens the file,
// writes its bytes in one write call and closes it, so the file is closed between passes and a
// recorder killed during a pass leaves at most one partial record at the end. Before appending,
// such a partial record (or a partial header) left by an earlier run is cut off, so every later
// record stays aligned.

// Creates the file (emptying an existing one) with `bytes`: header, channel records, records. A file
// that cannot take them is left empty, and one that did not exist before is removed again: a full
// disk leaves no empty file behind that looks like a recording.
HistoryResult CreateLiveFile(const std::string& path, std::string_view bytes);

// Appends whole sample records to an existing file. `header` is what a file too short to hold its
// header gets first (its partial content is replaced); a file that does not begin like a
// current-generation file is appended to as it is, without cutting.
HistoryResult AppendLiveRecords(const std::string& path, std::string_view header, std::string_view records);

// Whether records described by `intervalSeconds` and `channels` (the records of the current
// generation's slots) may be appended to the file at `path` without changing their meaning: true
// when the file is missing, empty, not a regular file (its own open reports that), or holds only the
// start of a current-generation header (which the append writes again); otherwise when it is a
// current-generation file whose header interval is that one and whose channel records match: each
// slot present or not alike, and a present slot with the same device, channel, tag, unit and
// decimal places, as far as the file's fields hold them. A file of another kind never takes them.
bool LiveFileTakes(const std::string& path, uint16_t intervalSeconds, const std::vector<hst::ChannelRecord>& channels);

// Whether the file at `path` holds more than a recorder makes when it creates its file: true for a
// current-generation file with sample records after its header, and for any other file that is not
// empty; false for a missing or empty file, and for a current-generation header alone (or its start).
bool LiveFileHoldsRecords(const std::string& path);

// The record interval in the header of a current-generation file at `path`, in whole seconds;
// nothing for a file that is missing, shorter than its header or of another kind.
std::optional<uint16_t> LiveFileInterval(const std::string& path);
