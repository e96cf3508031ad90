#pragma once

// The constant lines of a live chart window in its history file. The recorder writes them into
// slots 8 and 9, their channel records naming model and channel "Const.". A join or merge fills its
// slots in order and so puts recorded channels into slots 8 and 9 too, without that name: the name,
// not the slot, tells a constant line. A recording read from a file keeps each slot's channel name
// as the channel's parameter name, and a save writes the name of a constant line back.

#include "main/device/device.h"
#include "main/history/hst_layout.h"

#include <cstddef>
#include <string_view>

inline constexpr std::string_view ConstantLineName = "Const.";

// Whether slot `slot` of a recording holds a constant line of the window that recorded it.
inline bool IsConstantLine(const CDevice& recording, std::size_t slot) {
    return (slot == 8 || slot == 9) && recording.ParamNames[slot] == ConstantLineName;
}

// Names a channel record as a constant line's.
inline void NameConstantLine(hst::ChannelRecord& record) {
    record.Model = ConstantLineName;
    record.Channel = ConstantLineName;
}
