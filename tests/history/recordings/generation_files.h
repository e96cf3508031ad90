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

}  // namespace fixture
