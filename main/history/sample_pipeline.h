#pragma once

#include "main/history/history_file_access.h"
#include "platform/delphi_time.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class InputFile;

// The sample records of a recording, read chunk by chunk and handed to whoever decodes them.

// The records of one chunk that hold a date-time: their places among the chunk's records and
// their time stamps, years repaired. `All`: every record of the chunk is kept (Indexes then runs
// 0, 1, 2 ...).
struct KeptRecords {
    std::vector<std::size_t> Indexes;
    std::vector<TDateTime> Times;
    bool All = false;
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

// How the samples of each chunk reach the recording, in two steps. Stage(area, bytes, first,
// last) decodes records first .. last - 1 of a chunk, which start at `bytes`, into staging area
// `area` (several threads stage parts of one chunk at once, each as soon as it has read them);
// Append(share, area, kept) then appends the kept records of the staged chunk to one share of
// the slots (each share gets its chunks in order, one at a time).
struct ChunkDecoding {
    std::function<void(std::size_t area, const unsigned char* bytes, std::size_t first, std::size_t last)> Stage;
    std::function<void(std::size_t share, std::size_t area, const KeptRecords& kept)> Append;
    std::size_t Shares = 1;
};

// The staging areas a decoding on several threads uses in turn (on one thread only the first),
// and the records each holds at most.
constexpr std::size_t StagingAreas = 4;
std::size_t RecordsPerChunk(std::size_t recordSize);

// Reads the records in chunks and has them decoded. A record whose time stamp is no date-time is
// left out on its own; the years of the others are repaired against the sample before; a read
// that comes short ends the records. With `threads` of 1 everything runs on this thread; with
// more, every thread reads, stages, keeps and appends whatever is ready. `progress` hears, on
// this thread, the percentage of records read whenever it grows.
StoredSpan DecodeRecords(const SampleRecords& records, std::size_t threads, const ChunkDecoding& decoding,
                         const ReadProgress& progress);
