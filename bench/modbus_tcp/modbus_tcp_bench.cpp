// Modbus TCP requests per second through the connection manager against the instrument simulator
// on loopback, and the share of that time spent in the fixed pause between send and receive.
// Run: build/bench/bench_modbus_tcp (starts devsim from the build's tools folder).

#include "devsim_process.h"
#include "main/device/device.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbustcp.h"
#include "main/device/pesquisa_canais_habilitados.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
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
    // The copies of a request the gateway was sent: each beyond the first takes a turn of its line.
    state.counters["sent_per_request"] =
        static_cast<double>(sim.requests().size()) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

BENCHMARK(BM_GatewayServingOneAtATime)->Arg(0)->Arg(60)->Arg(100)->Arg(150)->Arg(190)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The time a failed request takes through the manager (two series, the connection renewed after
// each) against a silent peer, by what the link had met before:
// 0: nothing, the request is the link's first (a peer of its own for each request);
// 1: the same silent peer, request after request (the first one made beforehand);
// 2: one request answered 150 ms late, one at a time, with replies to its later attempts still due;
// 3: requests answered by a gateway serving one request at a time, 150 ms each, which goes on taking
//    that time for each request sent to it after its instrument fell silent.
void BM_SilentPeerFailedRequest(benchmark::State& state)
{
    const int before = static_cast<int>(state.range(0));
    std::unique_ptr<DevsimProcess> sim, previous;
    const auto startPeer = [&] {
        previous = std::move(sim);  // alive while the next starts, so that the two ports differ
        sim = std::make_unique<DevsimProcess>(DevsimProcess::Options().tcpOnly().slave(1));
        previous.reset();
        return sim->running() && OpenTcpLink("127.0.0.1", std::to_string(sim->tcpPort()), "3000");
    };
    if (!startPeer()) {
        state.SkipWithError("devsim did not start");
        return;
    }
    int16_t words[2] = {};
    int64_t answered = 0;
    if (before == 1) {
        sim->fault(1, "silence");
        g_TcpLink->Request(1, 3, words, 2, 0);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (before == 0 && !startPeer()) {
            state.SkipWithError("devsim did not start");
            return;
        }
        sim->clearFaults(1);
        if (before == 2 || before == 3) {
            sim->fault(1, "queue 150");
            for (int i = 0; i < (before == 3 ? 3 : 1); ++i)
                answered += g_TcpLink->Request(1, 3, words, 2, 0);
        }
        sim->fault(1, "silence");
        // 2: the silent requests take no turn, so the next iteration's finds the line free.
        if (before == 2)
            sim->fault(1, "queue 0");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (g_TcpLink->Request(1, 3, words, 2, 0))
            state.SkipWithError("the silent peer answered");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    CloseTcpLink();
    state.counters["answered_before"] = static_cast<double>(answered);
}

BENCHMARK(BM_SilentPeerFailedRequest)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// The newer logger's whole channel search (the four searches, as the monitor configuration runs
// them) over Modbus TCP: straight to the logger (range(0) 0) and behind a gateway that serves one
// request at a time, range(0) ms each.
void BM_ChannelSearch(benchmark::State& state)
{
    constexpr int logger = 5;
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slaveFromFile(logger, NEWER_LOGGER_MAP));
    if (!sim.running() || (state.range(0) > 0 && !sim.fault(logger, "queue " + std::to_string(state.range(0))))) {
        state.SkipWithError("devsim did not start");
        return;
    }
    DEV_ID id;
    id.Model = id.ModelCopy = "Vireon(Sulmara)";
    id.Address = logger;
    const CDevice device(id);
    ChannelSearchLink link;
    link.Ip = "127.0.0.1";
    link.TcpPort = std::to_string(sim.tcpPort());
    int enabled = 0;
    for (auto _ : state) {
        T_canais_VIRN2 catalogue;
        CPesquisaCanaisHabilitados search;
        if (!search.CreateConnection(device, link) || !search.Open()) {
            state.SkipWithError("the search did not connect");
            return;
        }
        search.SearchAnalog(catalogue.analog);
        search.SearchDigital(catalogue.digital);
        search.SearchRemote(catalogue.remote);
        search.SearchVirtual(catalogue.virtual_);
        search.Close();
        enabled = 0;
        for (const auto& channel : catalogue.analog)
            enabled += channel.enabled;
        for (const auto& channel : catalogue.virtual_)
            enabled += channel.enabled;
    }
    state.counters["enabled_found"] = enabled;
    state.counters["sent_per_search"] =
        static_cast<double>(sim.requests().size()) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

BENCHMARK(BM_ChannelSearch)->Arg(0)->Arg(100)->Arg(150)->Arg(190)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(2);

}  // namespace
