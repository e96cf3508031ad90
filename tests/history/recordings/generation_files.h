#pragma once

// The shared three-channel recording as a file of each generation, built byte by byte.

#include "../files/sample_fixtures.h"

namespace fixture {

// generation: 0 "Versão - 1.81", 1 the oldest, 2 the current one. `saved`: as the program saves
// a recording read from a file: no model name, no slot device or channel names.
inline std::string FileOf(int generation, bool saved = false) {
    Header h{generation == 2 ? Current : generation == 0 ? V181 : std::string_view{}};
    h.modelWidth = generation == 2 ? 30 : 20;
    const size_t slots = generation == 1 ? 16 : 20;
    std::vector<Channel> channels = ThreeChannels();
    if (saved) {
        h.model.clear();
        for (Channel& c : channels)
            c.device = c.channel = "";
    }
    std::string bytes = FileStart(h, channels, slots);
    const auto samples = ThreeSamples();
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = T0 + static_cast<double>(i) * Step;
        if (generation == 1) {
            std::vector<std::pair<int16_t, int16_t>> values;
            for (const Slot& s : samples[i])
                values.emplace_back(static_cast<int16_t>(s.value), 0);
            bytes += Int16Record(t, values, 16, false);
        } else {
            bytes += FloatRecord(t, samples[i]);
        }
    }
    return bytes;
}

}  // namespace fixture
