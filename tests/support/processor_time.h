#pragma once

// The processor time a test process uses while something waits: a check that a waiting window or
// box does not spin, never a measure of speed.

#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>

// User and system time the process has used so far, in seconds.
inline double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs an event loop (as a modal box does) for `wall`; the processor time used meanwhile, in seconds.
inline double ProcessorSecondsWhileEventsRun(std::chrono::milliseconds wall) {
    const double before = ProcessorSeconds();
    QEventLoop loop;
    QTimer::singleShot(wall, &loop, &QEventLoop::quit);
    loop.exec();
    return ProcessorSeconds() - before;
}
