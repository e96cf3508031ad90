// The acquisition summary of the configurator for a programme that fills the logger's memory:
// the expected time of N base intervals without N additions, against adding the interval up.

#include "configurator/acquisition_math.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vironde;

constexpr int32_t LargestMemory = 2147483647;

LoggerConfig FullMemoryProgramme(int32_t memory)
{
    LoggerConfig config;
    config.Channels[0].Active = true;
    config.Channels[0].Multiplier = 1;
    config.MemorySize = memory;
    config.Interval = {1, 0, 0, 0};  // 0.1 s
    return config;
}

// The whole summary (five labels) for a memory of 2^31 - 1 samples, stopping when it is full.
void BM_SummaryOfTheLargestMemory(benchmark::State& state)
{
    LoggerConfig config = FullMemoryProgramme(LargestMemory);
    ProgrammeChoice choice;
    choice.StartRemote = true;
    choice.StopFull = true;
    const TimeRecord now{2026, 12, 13, 9, 5, 7, 0};
    for (auto _ : state) {
        AcquisitionSummary labels;
        UpdateAcquisitionSummary(config, choice, now, labels);
        benchmark::DoNotOptimize(labels);
    }
}
BENCHMARK(BM_SummaryOfTheLargestMemory);

// The expected time alone, for n base intervals.
void BM_MultiplyDuration(benchmark::State& state)
{
    const TimeRecord base{0, 0, 0, 0, 0, 0, 100};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyDuration(base, state.range(0)));
}
BENCHMARK(BM_MultiplyDuration)->Arg(100000)->Arg(10000000)->Arg(LargestMemory - 1);

// Baseline: the interval added to itself n - 1 times.
void BM_RepeatedAddition(benchmark::State& state)
{
    const TimeRecord base{0, 0, 0, 0, 0, 0, 100};
    for (auto _ : state) {
        TimeRecord acc = base;
        for (int64_t i = 1; i < state.range(0); ++i)
            AddDuration(acc, base);
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_RepeatedAddition)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace
