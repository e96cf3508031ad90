/*
 * Panel j takes the colour of the first earlier panel i with an equal tag, and i has already been
 * resolved, so every group ends up with its first member's colour.
 */
#include "main/views/tag_colours.h"

std::array<std::uint32_t, 16> SharedTagColours(const std::array<std::string, 16>& tags,
                                               std::array<std::uint32_t, 16> colours) {
    for (std::size_t j = 1; j < tags.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (tags[i] == tags[j]) {
                colours[j] = colours[i];
                break;
            }
    return colours;
}
