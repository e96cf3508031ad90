#pragma once

#include "main/history/history_file_access.h"
#include "platform/delphi_time.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class InputFile;

// The sample records of a recording, read chunk by chunk and handed to whoever decodes them.

// The records of one chunk that hold a date-time: where each starts in the chunk and its time
// stamp, years repaired.
struct KeptRecords {
    std::vector<std::size_t> Offsets;
    std::vector<TDateTime> Times;
};

// Samples kept: how many, and the first and last time.
struct StoredSpan {
    std::size_t Count = 0;
    TDateTime First = 0, Last = 0;
};

// Where the records lie: `Count` records of `RecordSize` bytes from `Start`.
struct SampleRecords {
    const InputFile& File;
    std::uint64_t Start;
    std::size_t RecordSize;
    std::uint64_t Count;
};

// decode(worker, chunk, kept): one chunk's bytes and the records kept of it.
using ChunkDecode = std::function<void(std::size_t worker, const unsigned char* chunk, const KeptRecords& kept)>;

// Reads the records in chunks and has each of `workers` decode every chunk in turn. A record
// whose time stamp is no date-time is left out on its own; the years of the others are repaired
// against the sample before. With one worker everything runs on this thread; with more, this
// thread reads ahead while the workers, each keeping the records for itself, decode. `progress`
// hears, on this thread, the percentage of records read whenever it grows.
StoredSpan DecodeRecords(const SampleRecords& records, std::size_t workers, const ChunkDecode& decode,
                         const ReadProgress& progress);
