/*
 * Turns the logger's status word and a channel's status byte into lists of string-table texts, one
 * per set bit, and tells whether the status list should select its newest line.
 */
#include "configurator/status_texts.h"

#include <algorithm>

namespace vironde {

namespace {

constexpr int FirstStatusEntry = 155;
constexpr int FirstChannelStatusEntry = 164;
constexpr int ChannelStatusBits = 5;

}  // namespace

std::vector<std::string> StatusLines(uint16_t statusWord, const StringTable& texts)
{
    std::vector<std::string> lines;
    for (int bit = 0; bit < 16; ++bit)
        if (statusWord & (1u << bit))
            lines.push_back(texts.Entry(FirstStatusEntry + bit));
    return lines;
}

// A bit set now but clear in the kept copy counts: word 0x0005 with copy 0x0001 leaves 0x0004, so
// true; bits that only cleared give false.
bool StatusShowsNewest(uint16_t statusWord, uint16_t keptCopy) { return (statusWord & ~keptCopy) != 0; }

std::vector<std::string> ChannelStatusLines(uint8_t statusByte, const StringTable& texts)
{
    std::vector<std::string> lines;
    for (int bit = 0; bit < ChannelStatusBits; ++bit) {
        const std::string& text = texts.Entry(FirstChannelStatusEntry + bit);
        if ((statusByte & (1u << bit)) && std::find(lines.begin(), lines.end(), text) == lines.end())
            lines.push_back(text);
    }
    return lines;
}

}  // namespace vironde
