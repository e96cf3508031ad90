/*
 * Downloads the logger's acquisition memory into a recording. It reads the configuration registers
 * in two requests, stops early when the status bits report missing memories or clock, fills times
 * and settings from the registers, plans memory blocks from the write pointer, reads them and
 * decodes them by firmware generation. DownloadScope carries the bookkeeping that every return
 * shares. For firmware 2.00 and later, an erase is armed (15) before the pointer is read again and
 * the blocks are read. With erase enabled, the finishing write (0) is sent only after a decode
 * succeeded and SaveBeforeErase returned true.
 */
#include "main/history/logger_download.h"

#include "main/device/cancel_flag.h"

#include <algorithm>

bool g_EraseAfterCollect = false;

const char* const NoTcpDownloadText =
    "A coleta da mem\xF3ria do registrador n\xE3o \xE9 poss\xEDvel por Modbus TCP. Use a comunica\xE7\xE3o serial.";
const char* const EraseWithheldText =
    "N\xE3o foi poss\xEDvel salvar o arquivo de coleta. A mem\xF3ria do registrador n\xE3o foi apagada.";

namespace {

constexpr int RegisterReadTries = 3;
constexpr int BlockReadTries = 3;
constexpr int WriteTries = 5;
// Two register reads cover all LoggerReg::Count registers: the first 125, then the remainder.
constexpr int FirstPartCount = 125;
constexpr int SecondPartCount = LoggerReg::Count - FirstPartCount;

// The bookkeeping every way out of a download shares, a thrown error included: the download takes
// Cancel while it runs and the cancel flag is cleared, the count of downloads in progress goes back
// down, and the progress display is hidden unless the download handed it on (a recording of firmware
// 2.00 or later: the window that shows it uses the display next).
class DownloadScope {
public:
    explicit DownloadScope(LoggerDownloadJob& job) : job_(job) {
        if (job_.CollectCount)
            ++*job_.CollectCount;
    }
    ~DownloadScope() {
        if (job_.Progress && !progressHandedOn_)
            job_.Progress->Hide();
        if (job_.CollectCount)
            --*job_.CollectCount;
    }
    DownloadScope(const DownloadScope&) = delete;
    DownloadScope& operator=(const DownloadScope&) = delete;

    // The download succeeded; with `handOn` its progress stays shown for the window of the recording.
    int Succeed(bool handOn) {
        progressHandedOn_ = handOn;
        return DownloadOk;
    }
    // A transfer that failed: cancelled when the user pressed Cancel, else the link's status kept.
    int CommFail(CDevice& recording, int code) {
        if (g_CancelFlag)
            return DownloadCancelled;
        recording.LoadResult = job_.Link->LastStatus();
        return code;
    }
    void Bar(int percent) {
        if (job_.Progress)
            job_.Progress->SetBar(percent);
    }
    void Label(const std::string& text) {
        if (job_.Progress)
            job_.Progress->SetLabel(text);
    }

private:
    // Lives as long as the scope; per the header, a CancellableJob clears g_CancelFlag at the
    // job's start and at every return.
    CancellableJob cancellable_;
    LoggerDownloadJob& job_;
    bool progressHandedOn_ = false;
};

template <typename Call>
int WithTries(int tries, Call call) {
    // Starting at 1 makes the loop run at least once when tries is positive. It stops at the first
    // 0 and returns the last try's result, so tries of 0 or less give 1.
    int result = 1;
    for (int t = 0; t < tries && result != 0; ++t)
        result = call();
    return result;
}

// Reads the memory blocks into `words`; DownloadOk, DownloadCancelled or DownloadCollectFailed.
int ReadMemoryBlocks(LoggerLink& link, const std::vector<uint32_t>& blocks, std::vector<int16_t>& words,
                     DownloadScope& scope) {
    scope.Bar(1);
    uint32_t start = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        // The buffer grows one block at a time, and each read fills its own slice at `start`,
        // which is the sum of the earlier blocks.
        words.resize(start + blocks[b]);
        int result = 1;
        for (int t = 0; t < BlockReadTries && result != 0; ++t) {
            result = link.ReadMemory(start, blocks[b], words.data() + start);
            // The flag is checked after every try, so a Cancel returns DownloadCancelled even when
            // that try's read succeeded.
            if (g_CancelFlag)
                return DownloadCancelled;
        }
        if (result != 0)
            return DownloadCollectFailed;
        start += blocks[b];
        // For three blocks the bar goes 33, 66, 100, from (0·100+100)/3, (1·100+100)/3 and
        // (2·100+100)/3.
        scope.Bar(static_cast<int>((b * 100 + 100) / blocks.size()));
    }
    scope.Bar(100);
    return DownloadOk;
}

// Saves the recording, then finishes the erase; without a saved file the memory stays as it is.
void EraseAfterSaving(const CDevice& recording, LoggerDownloadJob& job) {
    // A missing callback counts as not saved, so the memory stays and the user is warned.
    if (job.SaveBeforeErase && job.SaveBeforeErase(recording)) {
        FinishMemoryErase(*job.Link);
        return;
    }
    if (job.Warn)
        job.Warn(EraseWithheldText);
}

// Firmware 2.00 and later: pointers and (wrapped) clock read after the blocks, then the decoder.
// A failed read gives DownloadConfigPart3Failed.
int DecodeFrom200(CDevice& recording, LoggerLink& link, const LoggerRegisters& regs, uint32_t pointerBefore,
                  const std::vector<int16_t>& words, const LoggerDownloadJob& job) {
    LoggerMemoryImage image{words, 0, 0, std::nullopt};
    uint32_t pointer = 0;
    if (ReadMemoryPointers(link, image.Size, pointer) != 0)
        return DownloadConfigPart3Failed;
    // The pointer is bounded against the one read before the blocks, using LimitWritePointer. Only
    // a pointer past the memory size (a wrapped memory) needs the clock reading, which the decoder
    // requires to place the oldest word.
    image.Pointer = LimitWritePointer(pointer, image.Size, pointerBefore);
    if (image.Pointer > image.Size) {
        LoggerClockReading clock;
        if (ReadLoggerClock(link, job.Today, clock) != 0)
            return DownloadConfigPart3Failed;
        image.Clock = clock;
    }
    return DecodeMemoryFrom200(recording, LoggerChannelPlan::FromRegisters(regs), image, job.Today);
}

// Firmware below 2.00: the count of words written tells how much of the memory holds data. A failed
// read gives DownloadConfigPart3Failed.
int DecodeBefore200(CDevice& recording, LoggerLink& link, const LoggerRegisters& regs,
                    const std::vector<int16_t>& words, CalendarMonth today) {
    int16_t written[2] = {};
    if (ReadLoggerRegisters(link, LoggerReg::WrittenHigh, 2, written) != 0)
        return DownloadConfigPart3Failed;
    // High and low words pass through uint16_t so a negative int16_t does not sign-extend; 0x0001
    // and 0x2345 give 0x12345.
    const uint32_t w = static_cast<uint32_t>(static_cast<uint16_t>(written[0])) << 16 | static_cast<uint16_t>(written[1]);
    const uint32_t size = regs.MemorySize();
    // The written count is capped at the memory size. A count the blocks read do not cover fails
    // instead of reading past `words`.
    const uint32_t n = std::min(w, size);
    if (n > words.size())
        return DownloadCollectFailed;
    const std::span<const int16_t> used(words.data(), n);
    const LoggerChannelPlan plan = LoggerChannelPlan::FromRegisters(regs);
    if (regs.AcquisitionMode() == MarkedMode)
        return DecodeMarkedMemory(recording, plan, used, today);
    // The uncapped count goes to the periodic decoder, which tells from it that the memory wrapped
    // and how many words were overwritten.
    return DecodePeriodicMemory(recording, plan, used, w, size);
}

}  // namespace

int ReadLoggerRegisters(LoggerLink& link, uint16_t start, uint16_t count, int16_t* destination) {
    return WithTries(RegisterReadTries, [&] { return link.ReadRegisters(start, count, destination); });
}

int ReadMemoryPointers(LoggerLink& link, uint32_t& size, uint32_t& pointer) {
    int16_t r[17] = {};
    if (ReadLoggerRegisters(link, LoggerReg::SizeHigh, 17, r) != 0)
        return 1;
    // Indexes `r` relative to SizeHigh, since the read began there.
    const auto word = [&](int reg) { return static_cast<uint32_t>(static_cast<uint16_t>(r[reg - LoggerReg::SizeHigh])); };
    size = word(LoggerReg::SizeHigh) << 16 | word(LoggerReg::SizeLow);
    pointer = word(LoggerReg::PointerHigh) << 16 | word(LoggerReg::PointerLow);
    return 0;
}

int ReadLoggerClock(LoggerLink& link, CalendarMonth today, LoggerClockReading& clock) {
    int16_t r[5] = {};
    if (ReadLoggerRegisters(link, LoggerReg::ClockTime, 5, r) != 0)
        return 1;
    uint16_t words[5];
    // The copy turns each signed register into its unsigned bit pattern for DecodeLoggerClock.
    std::copy(r, r + 5, words);
    const std::optional<LoggerClockReading> decoded = DecodeLoggerClock(words, today);
    if (!decoded)
        return 1;
    clock = *decoded;
    return 0;
}

int ArmMemoryErase(LoggerLink& link) {
    return WithTries(WriteTries, [&] { return link.WriteRegister(LoggerReg::Erase, 15); });
}

int FinishMemoryErase(LoggerLink& link) {
    return WithTries(WriteTries, [&] { return link.WriteRegister(LoggerReg::Erase, 0); });
}

std::vector<uint32_t> SplitMemoryBlocks(uint32_t words) {
    // 5000 words give {2048, 2048, 904}, 4096 give {2048, 2048}, and 0 give no blocks at all.
    std::vector<uint32_t> blocks(words / MemoryBlockWords, MemoryBlockWords);
    if (words % MemoryBlockWords != 0)
        blocks.push_back(words % MemoryBlockWords);
    return blocks;
}

std::vector<uint32_t> PlanMemoryBlocks(uint32_t pointer, uint32_t size) {
    // The 64-bit sum keeps a pointer near UINT32_MAX from wrapping. Pointer 3000 with size 10000
    // gives {2048, 1052}, which is 4100 words, the pointer plus 100.
    if (uint64_t{pointer} + 100 >= size)
        return SplitMemoryBlocks(size);
    std::vector<uint32_t> blocks(pointer / MemoryBlockWords, MemoryBlockWords);
    blocks.push_back(pointer % MemoryBlockWords + 100);
    return blocks;
}

int DownloadLoggerMemory(CDevice* recording, LoggerDownloadJob& job) {
    DownloadScope scope(job);
    // Without a link there is nothing to read. The user is warned and the result is
    // DownloadCancelled.
    if (!job.Link) {
        if (job.Warn)
            job.Warn(NoTcpDownloadText);
        return DownloadCancelled;
    }
    LoggerLink& link = *job.Link;
    if (job.Progress)
        job.Progress->Show(job.Texts.Caption, job.Texts.ReadingPart1);
    scope.Bar(0);

    LoggerRegisters regs;
    int16_t raw[LoggerReg::Count] = {};
    if (ReadLoggerRegisters(link, 0, FirstPartCount, raw) != 0)
        return scope.CommFail(*recording, DownloadConfigPart1Failed);
    scope.Bar(100);
    // The bar is filled for part one, then reset for part two.
    scope.Bar(0);
    scope.Label(job.Texts.ReadingPart2);
    if (ReadLoggerRegisters(link, FirstPartCount, SecondPartCount, raw + FirstPartCount) != 0)
        return scope.CommFail(*recording, DownloadConfigPart2Failed);
    scope.Bar(100);
    std::copy(std::begin(raw), std::end(raw), regs.Words.begin());

    // The low two status bits flag missing memories (1), missing clock (2) or both (3). LoadResult
    // is zeroed so no link status is reported.
    switch (regs.Word(LoggerReg::Status) & 3) {
    case 1: recording->LoadResult = 0; return DownloadMemoriesMissing;
    case 2: recording->LoadResult = 0; return DownloadClockMissing;
    case 3: recording->LoadResult = 0; return DownloadClockAndMemoriesMissing;
    default: break;
    }

    FillRecordingFromRegisters(*recording, regs);
    const bool from200 = regs.FirmwareFrom200();
    // Marked mode on firmware below 2.00 takes its times from the memory's stamps instead.
    // Firmware 2.00 and later uses only the first acquisition time, and the older firmware also
    // sets LastTime.
    if (!(regs.AcquisitionMode() == MarkedMode && !from200)) {
        const auto first = DecodeRegisterTime(regs, LoggerReg::FirstAcquisition);
        const auto last = from200 ? first : DecodeRegisterTime(regs, LoggerReg::LastAcquisition);
        if (!first || !last)
            return DownloadConfigPart2Failed;
        recording->FirstTime = *first;
        if (!from200)
            recording->LastTime = *last;
    }

    const uint32_t pointer = regs.WritePointer();
    // A zero write pointer means nothing has been written since the last erase.
    if (pointer == 0)
        return DownloadNothingToCollect;
    const std::vector<uint32_t> blocks = PlanMemoryBlocks(pointer, regs.MemorySize());

    // Arming happens before the blocks are read; its result is not checked.
    if (from200 && job.EraseAfterCollect)
        ArmMemoryErase(link);
    scope.Label(job.Texts.Collecting + " - " + job.Texts.Waiting);

    // The pointer is read again after arming, and DecodeFrom200 bounds the pointer it reads after
    // the blocks by this value.
    int16_t again[LoggerReg::PointerLow - LoggerReg::PointerHigh + 1] = {};
    if (ReadLoggerRegisters(link, LoggerReg::PointerHigh, std::size(again), again) != 0)
        return scope.CommFail(*recording, DownloadConfigPart2Failed);
    const uint32_t pointerBefore = static_cast<uint32_t>(static_cast<uint16_t>(again[0])) << 16 |
                                   static_cast<uint16_t>(again[LoggerReg::PointerLow - LoggerReg::PointerHigh]);

    std::vector<int16_t> words;
    if (const int read = ReadMemoryBlocks(link, blocks, words, scope); read != DownloadOk)
        return read == DownloadCollectFailed ? scope.CommFail(*recording, read) : read;

    const int result = from200 ? DecodeFrom200(*recording, link, regs, pointerBefore, words, job)
                               : DecodeBefore200(*recording, link, regs, words, job.Today);
    // Part-three failures come from link reads, so the link status is kept; decoder failures are
    // returned unchanged.
    if (result == DownloadConfigPart3Failed)
        return scope.CommFail(*recording, result);
    if (result != DownloadOk)
        return result;
    // The erase is finished only after a successful decode, and then only once the recording is
    // saved.
    if (job.EraseAfterCollect)
        EraseAfterSaving(*recording, job);
    // Only firmware 2.00 and later leaves the progress display shown for the recording's window.
    return scope.Succeed(from200);
}
