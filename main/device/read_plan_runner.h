#pragma once

// Runs a model's read plan over a link and turns the blocks it got into the channels' new values,
// then stores them in the device's one-sample buffers.

#include "main/device/device.h"
#include "main/device/model_rules.h"

#include <functional>

// Reads block.Count registers from block.Start into words; false when the read failed.
using BlockRead = std::function<bool(const RegisterBlock& block, int16_t* words)>;

struct ChannelUpdate {
    bool SetValue = false;
    float Value = CDevice::MissingValue;
    bool SetTime = false;
};

struct ReadOutcome {
    int Result = 0;                       // 0 read, 1 failed
    std::vector<ChannelUpdate> Channels;  // one per channel of the plan
};

// Reads the plan's blocks in order (a block that cannot be asked for fails without a request) and
// decodes them by the plan's failure and result rules. Never reads past a block it received.
ReadOutcome RunReadPlan(const ReadPlan& plan, const BlockRead& read);

// Writes the outcome into entry 0 of each channel's value and time arrays, under the device-list
// lock; a channel the device has no buffer for is skipped.
void StoreReadOutcome(CDevice& device, const ReadOutcome& outcome, TDateTime now);

// Every channel of the device gets the missing value; the times stay.
void MarkAllChannelsMissing(CDevice& device);
