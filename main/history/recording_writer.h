#pragma once

#include "main/history/history_result.h"
#include "main/history/hst_layout.h"

#include <span>
#include <string>
#include <string_view>

class CDevice;
class OutputFile;

// The slot texts of a request record that go into the channel records.
struct SlotTexts {
    std::span<const std::string> Devices, Channels, Tags, Units;
};

struct WriteRules {
    hst::Layout Layout;
    std::string_view Version;  // empty for a header without version text
    // A recording held in other than 20 lists (16 channels) goes to the slot layout of live
    // recordings: channels 0-7 to slots 0-7, channels 8-15 to slots 10-17.
    bool SpreadSixteenChannels;
};

// The channel record of the device's channel k: its model, reserved fields and the channel's
// description; not present, and no slot texts (the caller's to fill in).
hst::ChannelRecord DeviceChannelRecord(const CDevice& device, size_t k);

// Writes the whole recording: header, channel records and one sample record per sample of the
// longest channel. Fails without writing a sample record when a value does not fit its field.
HistoryResult WriteRecording(OutputFile& out, const WriteRules& rules, const CDevice& device, const SlotTexts& texts);

template <class Request>
SlotTexts SlotTextsOf(const Request& request) {
    return {request.Devices, request.Channels, request.Tags, request.Units};
}
