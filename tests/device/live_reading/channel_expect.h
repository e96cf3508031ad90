#pragma once

// What a read should leave in one channel of a device whose every channel held OldValue at
// OldTime before the read.

#include "main/device/device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

constexpr float OldValue = 7.0f;
constexpr TDateTime OldTime = 1.0;
constexpr float Kept = NAN;  // the previous value stays
constexpr float Miss = CDevice::MissingValue;

struct Expect {
    float Value;
    bool Stamped = true;  // the channel gets the read's time
};
inline const Expect Lost{Miss, false};  // missing, time untouched

inline void PresetChannels(CDevice& device) {
    for (size_t k = 0; k < device.Values.size(); ++k) {
        device.Values[k][0] = OldValue;
        device.Times[k][0] = OldTime;
    }
}

// `now` is the time stamp of the read; NAN when any time other than OldTime will do.
inline void CheckChannel(const CDevice& device, size_t k, const Expect& e, TDateTime now) {
    ASSERT_LT(k, device.Values.size());
    if (std::isnan(e.Value))
        EXPECT_EQ(device.Values[k][0], OldValue) << "channel " << k;
    else
        EXPECT_FLOAT_EQ(device.Values[k][0], e.Value) << "channel " << k;
    if (!e.Stamped)
        EXPECT_EQ(device.Times[k][0], OldTime) << "channel " << k;
    else if (std::isnan(now))
        EXPECT_NE(device.Times[k][0], OldTime) << "channel " << k;
    else
        EXPECT_EQ(device.Times[k][0], now) << "channel " << k;
}
