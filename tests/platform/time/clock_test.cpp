/*
 * Checks that the system clock never runs backwards across 1000 reads, and that FakeClock changes
 * only through Advance and Set, holding values past 32 bits.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

TEST(Clock, SystemClockNeverGoesBack) {
    const Clock& clock = Clock::System();
    int64_t last = clock.NowMs();
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = clock.NowMs();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    FakeClock fake(5000);
    const Clock& clock = fake;
    EXPECT_EQ(clock.NowMs(), 5000);
    // 5000 + 1500 = 6500.
    fake.Advance(1500);
    EXPECT_EQ(clock.NowMs(), 6500);
    // Beyond the 32-bit range of the old tick counter.
    fake.Set(int64_t{1} << 33);
    EXPECT_EQ(clock.NowMs(), int64_t{1} << 33);
}
