/*
 * Tests pacing in two parts. PacingSleeps is a pure function that turns an interval and the time
 * the work took into the list of sleeps for the rest of the cycle. PacingLoop runs a callback
 * every period on its own thread. The loop tests check that Terminate cuts an hour-long wait
 * short, and that an exception from one cycle does not stop the cycles that follow.
 */
#include "eventually.h"

#include "main/monitor/pacing_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct PacingCase {
    int interval;
    int64_t elapsed;
    std::vector<int64_t> sleeps;
};

TEST(PacingSleeps, CycleLastsTheIntervalLessOneAndLongWaitsComeInPieces) {
    // Worked example: interval 3500 with no work leaves 3499 ms. Pieces of 1000 are taken while
    // more than 2000 remains (3499, then 2499), and the last 1499 is split into 749 and 750.
    const PacingCase cases[] = {
        {1000, 0, {999}},
        {1000, 1200, {1}},                   // the work ran late: 1 ms
        {1000, 999, {1}},
        {1001, 0, {500, 500}},               // a wait of a second: two halves
        {3500, 0, {1000, 1000, 749, 750}},   // 1000 ms pieces while above 2000, then halves
        {2001, 0, {1000, 1000}},
        {500, 20, {479}},
        {0, 0, {1}},                         // a period of 0 still sleeps 1 ms
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " ms, work " << c.elapsed << " ms");
        EXPECT_EQ(PacingSleeps(c.interval, c.elapsed), c.sleeps);
    }
}

TEST(PacingLoop, TerminationCutsALongWaitShortAndStopsTheLoop) {
    std::atomic<int> cycles{0};
    PacingLoop loop(3600 * 1000, [&] { ++cycles; }, Clock::System());
    ASSERT_TRUE(Eventually([&] { return cycles == 1; }));
    EXPECT_FALSE(loop.GetStopped());
    loop.Terminate();
    EXPECT_TRUE(Eventually([&] { return loop.GetStopped(); }));
    EXPECT_EQ(cycles, 1);
}

TEST(PacingLoop, ACycleThatThrowsDoesNotEndTheLoop) {
    std::atomic<int> cycles{0};
    PacingLoop loop(1, [&] {
        if (++cycles == 1)
            throw std::runtime_error("disk gone");
    }, Clock::System());
    EXPECT_TRUE(Eventually([&] { return cycles >= 3; }));
    EXPECT_FALSE(loop.GetStopped());
}

}  // namespace
