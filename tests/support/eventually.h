#pragma once

#include <QCoreApplication>

#include <chrono>
#include <thread>

// Waits until `done()` holds, looking every 2 ms, at most `limit`; returns whether it held. For tests
// that wait for another thread or process: a bound against a hang, never a measure of speed.
template <class Done>
bool Eventually(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Eventually for a test that waits on the program's own windows, timers and queued signals: the
// test thread's events are handled before each look.
template <class Done>
bool EventuallyWithEvents(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return Eventually(
        [&] {
            QCoreApplication::processEvents();
            return done();
        },
        limit);
}
