// Modbus TCP requests per second through the connection manager against the instrument simulator
// on loopback, and the share of that time spent in the fixed pause between send and receive.
// Run: build/bench/bench_modbus_tcp (starts devsim from the build's tools folder).

#include "devsim_process.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbustcp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

void BM_ManagerRequest(benchmark::State& state)
{
    const int registers = static_cast<int>(state.range(0));
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slave(1));
    if (!sim.running() || !OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "3000")) {
        state.SkipWithError("devsim did not start");
        return;
    }
    int16_t words[125] = {};
    int64_t failed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!g_TcpLink->Request(1, 3, words, static_cast<int16_t>(registers), 0))
            ++failed;
        benchmark::DoNotOptimize(words);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CloseTcpLink();

    const double requests = static_cast<double>(state.iterations());
    const double fixedWait = requests * CModBusTCP::PauseBeforeReceiveMs / 1000.0;
    state.counters["requests_per_s"] = benchmark::Counter(requests, benchmark::Counter::kIsRate);
    state.counters["fixed_wait_ms_per_request"] = CModBusTCP::PauseBeforeReceiveMs;
    state.counters["fixed_wait_share"] = seconds > 0 ? fixedWait / seconds : 0;
    // The rest is mostly the read that empties the socket before each send: it waits out the
    // receive time-out when nothing is waiting.
    state.counters["other_ms_per_request"] = requests > 0 ? (seconds - fixedWait) * 1000.0 / requests : 0;
    state.counters["failed"] = static_cast<double>(failed);
}

BENCHMARK(BM_ManagerRequest)->Arg(2)->Arg(125)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// One request through the manager to a gateway that serves one request at a time, each taking
// range(0) ms: the time a request takes, the replies still due to the one before it included.
void BM_GatewayServingOneAtATime(benchmark::State& state)
{
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slave(1));
    if (!sim.running() || !sim.fault(1, "queue " + std::to_string(state.range(0))) ||
        !OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "3000")) {
        state.SkipWithError("devsim did not start");
        return;
    }
    int16_t words[2] = {};
    int64_t failed = 0;
    for (auto _ : state) {
        if (!g_TcpLink->Request(1, 3, words, 2, 0))
            ++failed;
    }
    CloseTcpLink();
    state.counters["failed"] = static_cast<double>(failed);
}

BENCHMARK(BM_GatewayServingOneAtATime)->Arg(0)->Arg(60)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->MinTime(2.0);

// The time a failed request takes through the manager (two series, the connection renewed after
// each) against a silent peer: silent from the start (range(0) 0), or silent right after answering a
// request 150 ms late, one at a time, with replies to that request's later attempts still due (1).
void BM_SilentPeerFailedRequest(benchmark::State& state)
{
    const bool answeredFirst = state.range(0) != 0;
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slave(1));
    if (!sim.running() || !OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "3000")) {
        state.SkipWithError("devsim did not start");
        return;
    }
    int16_t words[2] = {};
    int64_t answered = 0;
    for (auto _ : state) {
        sim.clearFaults(1);
        if (answeredFirst) {
            sim.fault(1, "queue 150");
            answered += g_TcpLink->Request(1, 3, words, 2, 0);
        }
        // Silent from now on, the attempts still waiting their turn included; the silent requests
        // take no turn, so the next iteration's finds the line free.
        sim.fault(1, "silence");
        sim.fault(1, "queue 0");
        const auto start = std::chrono::steady_clock::now();
        if (g_TcpLink->Request(1, 3, words, 2, 0))
            state.SkipWithError("the silent peer answered");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    CloseTcpLink();
    state.counters["answered_first"] = static_cast<double>(answered);
}

BENCHMARK(BM_SilentPeerFailedRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace
