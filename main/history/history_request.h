#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// What a history object is asked to do: per slot the device label, channel name, tag and unit that
// go into (or come from) the file's channel records, the path of the file (a .hst file, or the text
// file of an export) and the live record interval in seconds. Texts are cp1252 bytes.
template <size_t SlotCount>
struct HistoryRequest {
    static constexpr size_t Slots = SlotCount;
    std::array<std::string, SlotCount> Devices;
    std::array<std::string, SlotCount> Channels;
    std::array<std::string, SlotCount> Tags;
    std::array<std::string, SlotCount> Units;
    std::string FilePath;
    uint16_t RecordInterval = 0;  // seconds; 36000 does not fit 16 signed bits
};

using HIST_ID = HistoryRequest<20>;      // current generation ("Versão : 1.99")
using HISTOLD2_ID = HistoryRequest<20>;  // "Versão - 1.81" generation
using HISTOLD_ID = HistoryRequest<16>;   // oldest generation
