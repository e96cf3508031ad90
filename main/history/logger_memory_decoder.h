#pragma once

#include "main/device/device.h"
#include "main/history/logger_registers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Result codes of a classic logger download; the file windows show a message for each code but 0
// and 22.
enum ClassicDownloadResult : int {
    DownloadOk = 0,
    DownloadConfigPart1Failed = 1,   // registers 0..124 not read
    DownloadConfigPart2Failed = 2,   // registers 125..200 or the re-read of 182..195 not read
    DownloadCollectFailed = 3,       // a memory block not read, or the memory is damaged
    DownloadNothingToCollect = 4,    // write pointer 0, or no acquisition in the memory
    DownloadConfigPart3Failed = 5,   // words written, memory pointers or logger clock not read
    DownloadClockMissing = 7,
    DownloadMemoriesMissing = 8,
    DownloadClockAndMemoriesMissing = 9,
    DownloadCancelled = 22,
};

// Which channels take part in the tick model and every how many base intervals each is sampled.
struct LoggerChannelPlan {
    std::array<bool, LoggerChannels> Enabled{};
    std::array<uint16_t, LoggerChannels> Multipliers{};

    static LoggerChannelPlan FromRegisters(const LoggerRegisters& regs);
    bool AnyEnabled() const;
};

// Memory of firmware 2.00 and later as downloaded, with the pointers read after the download.
struct LoggerMemoryImage {
    std::span<const int16_t> Words;         // index 0 holds position Pointer - Size when wrapped
    uint32_t Size = 0;                      // memory size S
    uint32_t Pointer = 0;                   // write pointer P, already limited (LimitWritePointer)
    std::optional<LoggerClockReading> Clock;  // needed when Pointer > Size
};

// The write pointer read after the download, limited by the one read just before it (`before`):
// the logger may go on acquiring while it is read.
uint32_t LimitWritePointer(uint32_t pointer, uint32_t size, uint32_t before);

// Upper bound of entries per channel a decoder writes; a memory that would need more is damaged.
constexpr size_t MaxEntriesPerChannel = size_t{1} << 22;

// Decoder of firmware 2.00 and later (time-stamp records, wrapped memory). The recording must be
// filled from the configuration registers; FirstTime is its start when the memory has not wrapped.
// Returns DownloadOk, DownloadCollectFailed for a damaged memory (a pointer outside the downloaded
// words, an invalid time stamp) or DownloadNothingToCollect when no channel is enabled.
int DecodeMemoryFrom200(CDevice& recording, const LoggerChannelPlan& plan, const LoggerMemoryImage& image,
                        CalendarMonth today);

// Decoder of firmware below 2.00 in the marked mode: runs each opened by a time-stamp record. Words
// without any time stamp are a damaged memory.
int DecodeMarkedMemory(CDevice& recording, const LoggerChannelPlan& plan, std::span<const int16_t> words,
                       CalendarMonth today);

// Decoder of firmware below 2.00 in the periodic modes (no time stamps). `written` is the number of
// words the logger wrote, `size` its memory size; the memory has wrapped when written > size, and
// `words` then holds the last `size` words. FirstTime must hold the first acquisition.
int DecodePeriodicMemory(CDevice& recording, const LoggerChannelPlan& plan, std::span<const int16_t> words,
                         uint32_t written, uint32_t size);
