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

}  // namespace
