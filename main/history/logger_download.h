#pragma once

#include "main/device/device.h"
#include "main/device/logger_link.h"
#include "main/history/logger_memory_decoder.h"
#include "main/history/logger_registers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Download of the classic data logger's acquisition memory: its configuration registers, its
// pointers and its memory read with function 114 in blocks of 2048 words, decoded into a recording.

// The collect dialog's "erase memory after collect" option, set before the download.
extern bool g_EraseAfterCollect;

// The progress display of a download: a caption, one line of text and a bar of 0..100.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;
    virtual void Show(const std::string& caption, const std::string& label) = 0;
    virtual void SetLabel(const std::string& label) = 0;
    virtual void SetBar(int percent) = 0;
    virtual void Hide() = 0;
};

// Texts of the progress display (cp1252), replaced by the translation when one is loaded.
struct LoggerDownloadTexts {
    std::string Caption = "Coleta";
    std::string ReadingPart1 = "Lendo 1\xAA parte Configura\xE7\xE3o";
    std::string ReadingPart2 = "Lendo 2\xAA parte Configura\xE7\xE3o";
    std::string Collecting = "Coletando as aquisi\xE7\xF5\x65s";
    std::string Waiting = "Aguarde ...";
};

// Shown when the open link is Modbus TCP, which has no form of function 114.
extern const char* const NoTcpDownloadText;
// Shown when the recording could not be saved before the erase; the memory is then kept.
extern const char* const EraseWithheldText;

// Everything a download talks to besides the recording.
struct LoggerDownloadJob {
    LoggerLink* Link = nullptr;            // nullptr: the open link cannot carry the download
    DownloadProgress* Progress = nullptr;  // optional
    LoggerDownloadTexts Texts;
    int* CollectCount = nullptr;  // downloads in progress (optional; user-interface thread)
    bool EraseAfterCollect = false;
    // Writes the decoded recording to its file; the logger's memory is erased only after it
    // returned true.
    std::function<bool(const CDevice&)> SaveBeforeErase;
    // Tells the user something (cp1252).
    std::function<void(const std::string&)> Warn;
    CalendarMonth Today = CurrentCalendarMonth();
};

constexpr uint32_t MemoryBlockWords = 2048;

// Blocks of 2048 words covering `words` words, the last one shorter; never an empty block.
std::vector<uint32_t> SplitMemoryBlocks(uint32_t words);

// The memory blocks a download reads, from the write pointer and the memory size of the
// configuration: the written words and 100 more when they lie inside the memory (the last block
// then holds pointer mod 2048 + 100 words), else the whole memory. Never an empty block.
std::vector<uint32_t> PlanMemoryBlocks(uint32_t pointer, uint32_t size);

// The whole download (result codes: ClassicDownloadResult), a job that takes Cancel
// (CancellableJob): g_CancelFlag is cleared at its start and at every return; a cancel during the
// block reads returns DownloadCancelled.
int DownloadLoggerMemory(CDevice* recording, LoggerDownloadJob& job);

// Memory size and write pointer: one read of 17 registers from 180. 0 ok, 1 failure.
int ReadMemoryPointers(LoggerLink& link, uint32_t& size, uint32_t& pointer);
// The logger clock and its memory position: one read of 5 registers from 189. 0 ok, 1 failure
// (also when the clock holds no valid date and time).
int ReadLoggerClock(LoggerLink& link, CalendarMonth today, LoggerClockReading& clock);
// Write 15 (arm) and 0 (finish) into the erase register, up to 5 tries; 0 ok.
int ArmMemoryErase(LoggerLink& link);
int FinishMemoryErase(LoggerLink& link);

// Reads registers with up to 3 tries; 0 ok.
int ReadLoggerRegisters(LoggerLink& link, uint16_t start, uint16_t count, int16_t* destination);
