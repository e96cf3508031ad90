/*
 * Builds a device from its descriptor and sizes its per-channel sample buffers. SetChannelCounts
 * clears and reallocates the value, state and time arrays, so samples already held are lost.
 */
#include "main/device/device.h"

#include <algorithm>

namespace {
constexpr size_t InitialListRoom = 21;
}

CDevice::CDevice(const DEV_ID& id) {
    SetDescriptor(id);
    InputTypes.fill(NoInputType);
    // Reserves room for 21 channels so that adding the first channels does not reallocate the
    // outer vectors.
    Values.reserve(InitialListRoom);
    States.reserve(InitialListRoom);
    Times.reserve(InitialListRoom);
}

void CDevice::SetDescriptor(const DEV_ID& id) {
    Id.Label = id.Label;
    Id.Model = id.Model;
    Id.ModelCopy = id.ModelCopy;
    Id.Address = id.Address;
    Id.ComPort = id.ComPort;
    Id.Baud = id.Baud;
}

int CDevice::SetChannelCounts(const int32_t counts[], uint8_t n) {
    // Counts beyond MaxChannels are ignored, so the copy never runs past SampleCounts.
    const int channels = std::min<int>(n, MaxChannels);
    std::copy(counts, counts + channels, SampleCounts.begin());
    if (n == 16)
        std::fill(SampleCounts.begin() + 16, SampleCounts.begin() + 20, 0);
    Values.clear();
    States.clear();
    Times.clear();
    for (int k = 0; k < channels; ++k) {
        // A negative count makes an empty channel, the same as 0.
        const size_t count = SampleCounts[k] > 0 ? static_cast<size_t>(SampleCounts[k]) : 0;
        Values.emplace_back(count, 0.0f);
        Times.emplace_back(count, 0.0);
        States.emplace_back(count, 0.0f);
    }
    return 0;
}

int CDevice::FindParam(const std::string& name) const {
    for (int k = 0; k < ChannelCount; ++k)
        if (ParamNames[k] == name)
            return k;
    return -1;
}

void CDevice::SetChannelCountClamped(int count) {
    // Example: a plug-in answer of -1 gives 0, and 300 gives 217.
    ChannelCount = static_cast<uint8_t>(std::clamp(count, 0, MaxChannels));
}
