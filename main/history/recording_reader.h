#pragma once

#include "main/history/history_file_access.h"
#include "main/history/history_result.h"
#include "main/history/hst_layout.h"

#include <span>
#include <string>

class CDevice;

// The slot tables of a request record that a reader fills with the channel records' texts.
struct RequestTexts {
    std::span<std::string> Devices, Channels, Tags, Units;
};

// What tells the generations' readers apart beyond the byte layout.
struct ReadRules {
    hst::Layout Layout;
    bool SignedDecimals;    // the decimals byte counts as signed when values are scaled
    bool AnyPresentByte;    // any non-zero present byte gives a slot samples (else exactly 1)
};

// Fills the device from the .hst file at `path`: header, channel records (each slot's channel name
// as the channel's parameter name), samples of every slot marked present (time stamps that are no
// date-time skipped, years repaired, values unscaled). Sets CDevice::LoadResult to 0 when read, 1
// when not; the result says why not. `texts`, when given, takes the texts of the channel records.
HistoryResult ReadRecording(const std::string& path, const ReadRules& rules, CDevice& device,
                            const RequestTexts* texts = nullptr, const ReadProgress& progress = {});

template <class Request>
RequestTexts RequestTextsOf(Request& request) {
    return {request.Devices, request.Channels, request.Tags, request.Units};
}
