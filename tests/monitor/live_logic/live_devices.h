#pragma once

// Made-up devices with named channels ("Ch0", "Ch1", ...) in the device list, polled, answered and
// read in the acquisition's run under way, taken out of the list again when the holder goes.

#include "main/device/acquisition_run.h"
#include "main/device/umanager.h"

#include <memory>
#include <string>
#include <vector>

class LiveDevices {
public:
    LiveDevices() { CreateDeviceLists(); }
    ~LiveDevices() {
        DeviceListLock lock;
        g_DeviceList.clear();
    }

    CDevice* Add(const std::string& label, int channels, bool listed = true) {
        DEV_ID id;
        id.Label = label;
        id.Model = "Model";
        auto& device = devices_.emplace_back(std::make_unique<CDevice>(id));
        device->Polled = true;
        device->Answered = true;
        AcquisitionRun::StampReading(*device);
        device->ChannelCount = static_cast<uint8_t>(channels);
        device->Values.assign(static_cast<std::size_t>(channels), {0.0f});
        for (int k = 0; k < channels; ++k)
            device->ParamNames[static_cast<std::size_t>(k)] = "Ch" + std::to_string(k);
        if (listed) {
            DeviceListLock lock;
            g_DeviceList.push_back(device.get());
        }
        return device.get();
    }

    // The latest value of a channel, as the polling pass leaves it: a reading of the run under way.
    static void Set(CDevice* device, int channel, float raw) {
        DeviceListLock lock;
        device->Values[static_cast<std::size_t>(channel)][0] = raw;
        AcquisitionRun::StampReading(*device);
    }

private:
    std::vector<std::unique_ptr<CDevice>> devices_;
};
