#pragma once

#include "main/device/device.h"
#include "main/history/file_format.h"
#include "main/history/history_result.h"

#include <memory>
#include <string>

// A recording read from a .hst file with the reader of the given generation. Never null: a file
// that cannot be read gives a recording with LoadResult 1, and `result` says why.
std::unique_ptr<CDevice> ReadRecordingFile(const std::string& path, HistoryGeneration generation, HistoryResult& result);
