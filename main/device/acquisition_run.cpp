/*
 * Counts acquisition runs in one atomic counter and stamps each device with the run that read it,
 * so stale readings can be told from current ones.
 */
#include "main/device/acquisition_run.h"

#include "main/device/device.h"

#include <atomic>

namespace {
// Starts at 1 and only increases, so the 0 that ForgetReading writes never matches.
std::atomic<uint64_t> g_Run{1};
}  // namespace

namespace AcquisitionRun {

uint64_t Current() { return g_Run.load(); }

void Pause() { ++g_Run; }

void StampReading(CDevice& device) { device.ReadRun = Current(); }

void ForgetReading(CDevice& device) { device.ReadRun = 0; }

bool ReadingCurrent(const CDevice& device) { return device.ReadRun != 0 && device.ReadRun == Current(); }

}  // namespace AcquisitionRun
