#pragma once

// The shared three-channel recording as a file of each generation, built byte by byte.

#include "../files/sample_fixtures.h"

namespace fixture {

// generation: 0 "Versão - 1.81", 1 the oldest, 2 the current one. `saved`: as the program saves
// a recording read from a file: the file's model name kept, no slot device or channel names.
inline std::string FileOf(int generation, bool saved = false) {
    std::vector<Channel> channels = ThreeChannels();
    if (saved) {
        for (Channel& c : channels)
            c.device = c.channel = "";
    }
    if (generation == 1)
        return OldestFile(channels);
    return FloatFile(generation == 2 ? Header{Current} : V181Header(), ThreeSamples(), channels);
}

// The slots a live chart window records its ten pens in: pens 1 to 8, then 9 and 10 beyond the
// two constant lines.
inline constexpr size_t LivePenSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11};

// A live chart window's recording of ten pens as its recorder writes it, in a generation of 20 slots
// (2 the current one, 0 "Versão - 1.81"): each pen's channel record names device "Forno" and
// channel "Canal <slot>", tag "<name><slot>", unit "U<slot>", one decimal; slots 8 and 9 hold the
// window's constant lines "Alta" (50) and "Baixa" (10), named "Const.". Three samples `Step` apart
// from `start`; the pen in slot k reads `base` + 10 k + row.
inline std::string LiveFile(int generation, const std::string& name, double start, float base) {
    std::vector<Channel> channels(20);
    for (size_t k : LivePenSlots)
        channels[k] = {1, "Forno", "Canal " + std::to_string(k), name + std::to_string(k), "U" + std::to_string(k), 1, 5};
    channels[8] = {1, "Alta", "Const.", "Alta", "", 0, 0};
    channels[9] = {1, "Baixa", "Const.", "Baixa", "", 0, 0};
    const Header header = generation == 2 ? Header{Current} : V181Header();
    std::string bytes = HeaderBytes(header);
    for (size_t k = 0; k < 20; ++k)  // a constant line's record names its model "Const." too
        bytes += ChannelBytes(k == 8 || k == 9 ? "Const." : header.model, channels[k]);
    for (size_t row = 0; row < 3; ++row) {
        std::vector<Slot> cells(20, Slot{-9999.0f, -9999});
        for (size_t k : LivePenSlots)
            cells[k] = {(base + 10.0f * static_cast<float>(k) + static_cast<float>(row)) * 10.0f, 0};
        cells[8] = {50.0f, -9999};
        cells[9] = {10.0f, -9999};
        bytes += FloatRecord(start + static_cast<double>(row) * Step, cells);
    }
    return bytes;
}

}  // namespace fixture
