#pragma once

#include "configurator/string_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vironde {

// The lines of the logger's status list: entry 155 + i for each set bit i of the status word, in
// ascending order.
std::vector<std::string> StatusLines(uint16_t statusWord, const StringTable& texts);
// Whether the list selects its last line: the word holds a bit the kept copy does not.
bool StatusShowsNewest(uint16_t statusWord, uint16_t keptCopy);

// The lines of a channel's status list: entry 164 + j for each set bit j (0..4) of its status byte,
// a text already in the list not repeated (entries 164..167 are one text).
std::vector<std::string> ChannelStatusLines(uint8_t statusByte, const StringTable& texts);

}  // namespace vironde
