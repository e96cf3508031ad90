#pragma once

#include <cstdint>

class CDevice;

// The live readings of the devices belong to runs of the acquisition. A run lasts while the
// acquisition polls: it ends when the acquisition pauses (its run flag cleared, and the pass under
// way, if any, done), and the next polling belongs to the run that follows. A device's values are a
// current reading only when the polling pass read it in the run under way; a paused acquisition
// leaves stale values behind, which no recorder takes as a new sample.
namespace AcquisitionRun {

// The run under way (or, while paused, the one the next polling belongs to). Never 0, the run of a
// device that was never read.
uint64_t Current();
// The acquisition paused: the readings taken so far belong to a past run.
void Pause();

// The polling pass read the device now (its values, or the missing value of a failed read).
// The caller holds DeviceListLock.
void StampReading(CDevice& device);
// The polling pass could not read the device (no link open): it has no current reading.
void ForgetReading(CDevice& device);
// The device's values are a reading of the run under way. The caller holds DeviceListLock.
bool ReadingCurrent(const CDevice& device);

}  // namespace AcquisitionRun
