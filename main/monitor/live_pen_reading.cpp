/*
 * Reads live chart pens from the shared device list under DeviceListLock and gives back use
 * counts; each pen's device pointer is checked against the list first.
 */
#include "main/monitor/live_pen_reading.h"

#include "main/device/umanager.h"

#include <algorithm>

bool IsListedDevice(const CDevice* device) {
    return device && std::find(g_DeviceList.begin(), g_DeviceList.end(), device) != g_DeviceList.end();
}

void ClearAnsweredFlags() {
    DeviceListLock lock;
    for (CDevice* device : g_DeviceList)
        if (device)
            device->Answered = false;
}

namespace {

PenReading ReadPen(CDevice& device, const std::string& channel, bool averaging) {
    // Only a device polled and answered since the flags were last cleared gives a reading; any
    // other leaves the pen Skipped.
    if (!device.Polled || !device.Answered)
        return {};
    const int k = device.FindParam(channel);
    if (k < 0 || static_cast<std::size_t>(k) >= device.Values.size() || device.Values[k].empty())
        return {PenReading::Kind::Missing};
    // The channel's first stored value is the latest one.
    const float raw = device.Values[k][0];
    if (raw == CDevice::MissingValue)
        return {PenReading::Kind::Missing};
    if (averaging) {
        // Indexed by the same k as Values.
        device.Sums[k] += raw;
        device.SumCounts[k] += 1;
    }
    return {PenReading::Kind::Value, raw};
}

}  // namespace

std::array<PenReading, kLivePenCount> ReadPens(const MonitorWindowState& state, bool averaging) {
    std::array<PenReading, kLivePenCount> readings{};
    DeviceListLock lock;
    for (int i = 0; i < kLivePenCount; ++i) {
        CDevice* device = state.PenDevice[i];
        if (IsListedDevice(device))
            readings[i] = ReadPen(*device, state.PenChannel[i], averaging);
    }
    return readings;
}

bool ReleasePenUseCounts(MonitorWindowState& state, const std::string& noneText) {
    // Stays true unless a counted pen's device has the none model.
    bool sound = true;
    DeviceListLock lock;
    for (int i = 0; i < kLivePenCount; ++i) {
        if (!state.PenCounted[i])
            continue;
        CDevice* device = state.PrevPenDevice[i];
        if (!IsListedDevice(device)) {
            // An unlisted device's count is dropped from the window without touching the device.
            state.PenCounted[i] = false;
            continue;
        }
        if (device->GetModel() == noneText) {
            // This pen stays counted, so a later call tries it again.
            sound = false;
            continue;
        }
        if (device->UseCount > 0)
            --device->UseCount;
        state.PenCounted[i] = false;
    }
    return sound;
}
