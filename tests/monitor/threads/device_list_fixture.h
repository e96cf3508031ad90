#pragma once

// A device list of made-up devices (one channel each, no plug-in) for the polling pass, emptied again
// at the end of the test.

#include "main/device/umanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class DeviceListTest : public ::testing::Test {
protected:
    DeviceListTest() { CreateDeviceLists(); }
    ~DeviceListTest() override {
        DeviceListLock lock;
        g_DeviceList.clear();
    }

    // Appends a device named `label`, flagged for polling and shown by `useCount` pens.
    CDevice* Add(const std::string& label, bool polled = true, int useCount = 1) {
        DEV_ID id;
        id.Label = label;
        auto& device = devices_.emplace_back(std::make_unique<CDevice>(id));
        device->Polled = polled;
        device->UseCount = useCount;
        device->ChannelCount = 1;
        device->Values = {{0.0f}};
        device->Times = {{0.0}};
        DeviceListLock lock;
        g_DeviceList.push_back(device.get());
        return device.get();
    }

private:
    std::vector<std::unique_ptr<CDevice>> devices_;
};
