#pragma once

#include <array>
#include <cstdint>
#include <string>

// Colours of the 16 panels of a combined chart window: each group of panels whose tags are equal
// (exact comparison, empty tags equal too) takes the colour of its first member, so a tag carried
// by one channel of each source window is drawn in one colour across both.
std::array<std::uint32_t, 16> SharedTagColours(const std::array<std::string, 16>& tags,
                                               std::array<std::uint32_t, 16> colours);
