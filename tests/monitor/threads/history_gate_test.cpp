#include "eventually.h"

#include "main/monitor/history_pass_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Hold() returns only once the pass in progress has left; no pass starts until the last release,
// and nested holds count.
TEST(HistoryPassGate, HoldWaitsForThePassInProgressAndKeepsTheNextOut) {
    HistoryPassGate gate;
    ASSERT_TRUE(gate.Enter());
    std::atomic<bool> held{false};
    std::thread holder([&] {
        gate.Hold();
        held = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(held);
    gate.Leave();
    EXPECT_TRUE(Eventually([&] { return held.load(); }));
    holder.join();

    EXPECT_FALSE(gate.Enter());
    gate.Hold();
    gate.Release();
    EXPECT_FALSE(gate.Enter());
    gate.Release();
    EXPECT_TRUE(gate.Enter());
    gate.Leave();
}

TEST(HistoryPassGate, AScopedHoldReleasesExactlyOnce) {
    HistoryPassGate gate;
    gate.Hold();
    {
        HeldHistoryPass scoped(gate);
        scoped.Release();
        scoped.Release();
        EXPECT_TRUE(gate.IsHeld());
    }
    EXPECT_TRUE(gate.IsHeld());
    gate.Release();
    EXPECT_FALSE(gate.IsHeld());
}

}  // namespace
