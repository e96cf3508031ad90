/*
 * Reads logger registers by Modbus function 3 through an RtuMaster, all by way of ReadBlock, which
 * tries each exchange up to three times. The full image comes in two blocks, 125 registers and
 * then the rest, with the progress bar set to 60 and then 100. The short reads pause 2 ms between
 * tries.
 */
#include "configurator/register_reads.h"

#include <algorithm>

namespace vironde {

namespace R = LoggerReg;

namespace {

constexpr int Tries = 3;
constexpr uint32_t FirstBlock = 125;

// Function 3 of count registers from start into words; up to three exchanges, pauseMs after each
// failed one but the last.
uint8_t ReadBlock(RtuMaster& master, uint32_t start, uint32_t count, int16_t* words, int pauseMs)
{
    // RtuReadRequest returns true on failure, so a false result ends with success. After the third
    // failed exchange, the master's Status is the result.
    for (int attempt = 1;; ++attempt) {
        master.Request.Function = 3;
        master.Request.Start = start;
        master.Request.Count = count;
        master.Request.Destination = words;
        if (!master.RtuReadRequest())
            return RtuNoError;
        if (attempt == Tries)
            return master.Status;
        RtuMaster::RtuWaitMs(pauseMs);
    }
}

}  // namespace

uint8_t ReadRegisterImage(RtuMaster& master, LoggerRegisters& image, const ProgressBar& progress)
{
    // Words go into a local array first, so the image is overwritten only after both blocks
    // arrived.
    std::array<int16_t, R::Count> words{};
    if (const uint8_t status = ReadBlock(master, 0, FirstBlock, words.data(), 0))
        return status;
    if (progress)
        progress(60);
    if (const uint8_t status = ReadBlock(master, FirstBlock, R::Count - FirstBlock, words.data() + FirstBlock, 0))
        return status;
    if (progress)
        progress(100);
    std::transform(words.begin(), words.end(), image.Words.begin(), [](int16_t w) { return static_cast<uint16_t>(w); });
    return RtuNoError;
}

uint8_t ReadIdentity(RtuMaster& master, int16_t& word) { return ReadBlock(master, R::Identity, 1, &word, 2); }

uint8_t ReadSlaveAddress(RtuMaster& master, int16_t& word) { return ReadBlock(master, R::SlaveAddress, 1, &word, 2); }

uint8_t ReadLiveBlock(RtuMaster& master, std::array<int16_t, 25>& words)
{
    return ReadBlock(master, R::LiveValues, static_cast<uint32_t>(words.size()), words.data(), 2);
}

uint8_t ReadRegisters(RtuMaster& master, uint32_t start, uint32_t count, int16_t* words)
{
    return ReadBlock(master, start, count, words, 2);
}

int64_t ReadStoredCount(RtuMaster& master, int32_t memorySize)
{
    // One block covers 182..195 (14 words), but only its first and last words are used.
    constexpr uint32_t Count = R::PointerLow - R::PointerHigh + 1;  // 182..195
    std::array<int16_t, Count> words{};
    if (ReadBlock(master, R::PointerHigh, Count, words.data(), 2) != RtuNoError)
        return -1;
    // The high word is sign-extended and the low word is read unsigned: words 1 and 0xFFFF give
    // 131071, which is then capped at memorySize.
    const int64_t stored = int64_t{words[0]} * 65536 + static_cast<uint16_t>(words[Count - 1]);
    return std::min<int64_t>(stored, memorySize);
}

}  // namespace vironde
