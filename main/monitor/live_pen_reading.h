#pragma once

#include "main/monitor/monitor_window.h"

#include <array>
#include <string>

// What one refresh of a live chart window takes of a pen.
struct PenReading {
    enum class Kind {
        Skipped,  // no device, or the device is not polled or has not answered: the pen waits
        Missing,  // no value: the device's value is missing or it does not know the pen's channel
        Value,
    };
    Kind Result = Kind::Skipped;
    float Raw = 0.0f;  // the device's latest value of the channel (Value only)
};

// Whether the device is (still) in the device list; call under DeviceListLock.
bool IsListedDevice(const CDevice* device);
// Forgets every listed device's answer (the next polling pass of each tells it again).
void ClearAnsweredFlags();

// The latest values of the window's pens, read under DeviceListLock. A device that has left the
// device list counts as none. When `averaging`, each value read is added to its device's sum and
// count for the channel (by channel index) that the recorder turns into its next average; missing
// values are not added.
std::array<PenReading, kLivePenCount> ReadPens(const MonitorWindowState& state, bool averaging);

// Gives back the use counts the window holds (one per pen counted at the last Apply, on the device
// it was counted for), under DeviceListLock; a device whose count drops to 0 is no longer polled.
// A device no longer listed is left alone. Returns false when a counted device's model is the none
// text (that count is kept, as an error to report).
bool ReleasePenUseCounts(MonitorWindowState& state, const std::string& noneText);
