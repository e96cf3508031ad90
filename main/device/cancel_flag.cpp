/*
 * Counts the jobs that take Cancel and clears the shared cancel flag each time one of them starts
 * or ends.
 */
#include "main/device/cancel_flag.h"

std::atomic<bool> g_CancelFlag{false};

namespace {
std::atomic<int> runningJobs{0};
}  // namespace

CancellableJob::CancellableJob() {
    g_CancelFlag = false;
    ++runningJobs;
}

CancellableJob::~CancellableJob() {
    --runningJobs;
    g_CancelFlag = false;
}

bool CancellableJob::Running() { return runningJobs.load() > 0; }
