// Decoding a classic logger's memory: a wrapped memory of 256 Ki words, four channels with
// multipliers 1, 1, 2 and 5, acquisitions of 20000 ticks; and a memory whose count of words written
// is as large as it can be.

#include "classic_logger_image.h"
#include "main/history/logger_memory_decoder.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    Fixture() {
        image.SetMemorySize(256 * 1024);
        image.SetChannel(0, 1);
        image.SetChannel(1, 1, 8);
        image.SetChannel(2, 2);
        image.SetChannel(5, 5);
        for (int a = 0; a < 40; ++a) {
            image.BeginAcquisition({2026, 1 + a % 12, 1 + a % 28, a % 24, 0, 0, 0}, a > 0);
            image.AddTicks(20000, [](int ch, int i) { return static_cast<int16_t>(ch * 100 + i % 1000 + 1); });
        }
        regs.Words = image.Registers();
        const auto memory = image.Memory();
        words.assign(memory.begin(), memory.end());
        clock = DecodeLoggerClock(std::span<const uint16_t, 5>(&regs.Words[LoggerReg::ClockTime], 5), {2026, 12});
    }
    ClassicLoggerImage image;
    LoggerRegisters regs;
    std::vector<int16_t> words;
    std::optional<LoggerClockReading> clock;
};

void DecodeWrappedMemory(benchmark::State& state) {
    static const Fixture f;
    const LoggerChannelPlan plan = LoggerChannelPlan::FromRegisters(f.regs);
    for (auto _ : state) {
        CDevice recording{DEV_ID{}};
        FillRecordingFromRegisters(recording, f.regs);
        const int result = DecodeMemoryFrom200(
            recording, plan, LoggerMemoryImage{f.words, f.regs.MemorySize(), f.regs.WritePointer(), f.clock}, {2026, 12});
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(recording.Values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.words.size()));
}
BENCHMARK(DecodeWrappedMemory)->Unit(benchmark::kMillisecond);

// A memory of older firmware whose count of words written is 2^32 - 1, with four channels whose
// sampling pattern repeats only every 4 * 10^9 ticks: the overwritten words are not walked.
void DecodeHostileWordCount(benchmark::State& state) {
    LoggerChannelPlan plan;
    const uint16_t multipliers[] = {251, 253, 254, 255};
    for (int ch = 0; ch < 4; ++ch) {
        plan.Enabled[ch] = true;
        plan.Multipliers[ch] = multipliers[ch];
    }
    const std::vector<int16_t> words(2048, 7);
    for (auto _ : state) {
        CDevice recording{DEV_ID{}};
        recording.BaseInterval = 1.0 / 86400;
        const int result = DecodePeriodicMemory(recording, plan, words, 0xFFFFFFFF, static_cast<uint32_t>(words.size()));
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(recording.FirstTime);
    }
}
BENCHMARK(DecodeHostileWordCount)->Unit(benchmark::kMillisecond);

}  // namespace
