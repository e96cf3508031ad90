/*
 * Round-trip tests of the logger memory decoders. ClassicLoggerImage builds the registers and
 * memory words a logger would hold after given acquisitions. Decode runs them through the same
 * steps a download takes, and RecordingMatchesImage compares the result with what the image
 * recorded. Cases cover an unwrapped memory of firmware 2.00 or later, wrapped memories cut at
 * many points, and the periodic memory of older firmware.
 */
#include "classic_image_checks.h"
#include "classic_logger_image.h"
#include "main/history/logger_memory_decoder.h"

#include <gtest/gtest.h>

namespace {

// Fixed month handed to the decoders and the checks, so results do not depend on the day the tests
// run.
constexpr CalendarMonth Today{2026, 6};

// Values differ per channel by hundreds and cycle with the index; for example, channel 2 at index
// 5 gives 300 + 5 + 1 = 306, and every value fits int16.
int16_t Sample(int channel, int index) { return static_cast<int16_t>(100 * (channel + 1) + index % 97 + 1); }

// Decodes an image as a download would: configuration, pointers and clock from its registers and
// the memory words function 114 serves.
struct Decoded {
    CDevice recording{DEV_ID{}};
    int result = -1;
};

Decoded Decode(const ClassicLoggerImage& image) {
    Decoded d;
    LoggerRegisters regs;
    regs.Words = image.Registers();
    FillRecordingFromRegisters(d.recording, regs);
    d.recording.FirstTime = *DecodeRegisterTime(regs, LoggerReg::FirstAcquisition);
    const std::vector<uint16_t> memory = image.Memory();
    const std::vector<int16_t> words(memory.begin(), memory.end());
    const LoggerChannelPlan plan = LoggerChannelPlan::FromRegisters(regs);
    if (regs.FirmwareFrom200()) {
        LoggerMemoryImage m{words, regs.MemorySize(), regs.WritePointer(), std::nullopt};
        // A write pointer beyond the memory size means the memory has wrapped. Only then is the
        // logger clock decoded, because the decoder needs it to date the oldest kept word.
        if (m.Pointer > m.Size)
            m.Clock = DecodeLoggerClock(std::span<const uint16_t, 5>(&regs.Words[LoggerReg::ClockTime], 5), Today);
        d.result = DecodeMemoryFrom200(d.recording, plan, m, Today);
    } else {
        const uint32_t written = regs.Pair(LoggerReg::WrittenHigh, LoggerReg::WrittenLow);
        // Older firmware counts every word written, but only the last MemorySize words exist. The
        // span is clipped to the smaller count, and the full count is still passed so the decoder
        // can find where the kept words begin.
        const size_t n = written > regs.MemorySize() ? regs.MemorySize() : written;
        d.result = DecodePeriodicMemory(d.recording, plan, std::span(words).first(n), written, regs.MemorySize());
    }
    return d;
}

ClassicLoggerImage ThreeChannelLogger(uint32_t memoryWords) {
    ClassicLoggerImage image;
    image.SetMemorySize(memoryWords);
    image.SetBaseInterval(0, 0, 2, 5);  // 2.5 s
    image.SetChannel(0, 1, 20, "T1", "C");
    image.SetChannel(2, 2, 8, "RH", "%");  // tenths
    image.SetChannel(5, 3, 20);
    return image;
}

void AddAcquisitions(ClassicLoggerImage& image, int count, int ticks) {
    for (int a = 0; a < count; ++a) {
        // Timestamps alternate between two months and advance the day and hour each time. The
        // second argument is true for every acquisition but the first, and each acquisition gets
        // one tick more than the last.
        image.BeginAcquisition({2026, 5 - a % 2, 10 + a, 8 + a, 15, 30, a % 10}, a > 0);
        image.AddTicks(ticks + a, Sample);
    }
}

}  // namespace

TEST(ClassicImageDecode, SeveralAcquisitionsInAnUnwrappedMemory) {
    ClassicLoggerImage image = ThreeChannelLogger(4096);
    AddAcquisitions(image, 4, 25);
    // Four acquisitions of 25 to 28 ticks fit in 4096 words, so this case exercises the unwrapped
    // path.
    ASSERT_FALSE(image.Wrapped());
    const Decoded d = Decode(image);
    ASSERT_EQ(d.result, DownloadOk);
    EXPECT_TRUE(RecordingMatchesImage(d.recording, image, Today));
    EXPECT_EQ(d.recording.ChannelCount, 3);
    EXPECT_EQ(d.recording.Tags[2], "RH");
}

TEST(ClassicImageDecode, WrappedMemoriesKeepEveryWholeTickFromTheOldestWord) {
    // Memory sizes that cut the stream mid-tick, at a record, inside a record, and in the last
    // acquisition.
    for (const uint32_t size : {150u, 161u, 200u, 233u, 60u}) {
        ClassicLoggerImage image = ThreeChannelLogger(size);
        AddAcquisitions(image, 5, 30);
        ASSERT_TRUE(image.Wrapped());
        const Decoded d = Decode(image);
        ASSERT_EQ(d.result, DownloadOk) << size;
        EXPECT_TRUE(RecordingMatchesImage(d.recording, image, Today)) << "memory of " << size << " words";
    }
}

TEST(ClassicImageDecode, PeriodicMemoryOfOldFirmwareWrapped) {
    // 4096 words keep all 80 ticks, while 100 and 101 words wrap, cutting the stream at two
    // different offsets.
    for (const uint32_t size : {4096u, 100u, 101u}) {
        ClassicLoggerImage image = ThreeChannelLogger(size);
        image.SetFirmware(150);
        // A single acquisition that starts one minute before the year ends.
        image.BeginAcquisition({2025, 12, 30, 23, 59, 0}, false);
        image.AddTicks(80, Sample);
        const Decoded d = Decode(image);
        ASSERT_EQ(d.result, DownloadOk) << size;
        EXPECT_TRUE(RecordingMatchesImage(d.recording, image, Today)) << "memory of " << size << " words";
    }
}
