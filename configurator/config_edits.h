#pragma once

#include "configurator/logger_config.h"

#include <array>
#include <cstdint>

namespace vironde {

// The four limits of a channel as they were typed. The configuration image keeps 16-bit values;
// a number typed past that width is kept whole here so that the channel write can refuse it
// instead of sending its low 16 bits.
struct TypedLimits {
    int32_t ScaleLow = 0;
    int32_t ScaleHigh = 0;
    int32_t SetPoint1 = 0;
    int32_t SetPoint2 = 0;
};

enum class Limit { ScaleLow, ScaleHigh, SetPoint1, SetPoint2 };

// What the edits of the "Canais" and "Aquisições" tabs leave for OK and Apply: the typed limits
// and the two modified flags. Apply is enabled while either flag is set.
struct ConfigEdits {
    std::array<TypedLimits, LoggerChannels> Limits{};
    bool ChannelsModified = false;
    bool AcquisitionsModified = false;

    bool ApplyEnabled() const { return ChannelsModified || AcquisitionsModified; }

    // After the tabs were filled from a configuration read from the logger: the limits of the
    // image, both flags clear.
    void Reset(const LoggerConfig& config);

    int32_t Get(int channel, Limit limit) const;
    // Keeps the typed value and puts its low 16 bits into the image.
    void Set(LoggerConfig& config, int channel, Limit limit, int32_t value);
};

}  // namespace vironde
