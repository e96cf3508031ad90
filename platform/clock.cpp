/*
 * Supplies the process-wide monotonic millisecond clock as a function-local static SteadyClock
 * shared by all callers.
 */
#include "platform/clock.h"

#include <chrono>

int64_t SteadyClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const Clock& Clock::System() {
    static const SteadyClock clock;
    return clock;
}
