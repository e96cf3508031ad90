// Decoding a classic logger's memory: a wrapped memory of 256 Ki words, four channels with
// multipliers 1, 1, 2 and 5, acquisitions of 20000 ticks.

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

}  // namespace
