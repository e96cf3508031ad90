#pragma once

#include "main/history/hst_layout.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

// How a channel's engineering values are stored: multiplied by 10^decimals, the missing value
// -9999 kept as it is.
namespace hst {

double PowerOfTen(int exponent);

// Whether a number is one a float holds.
inline bool FitsFloat(double v) {
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

// A stored value (float or int16 of a sample record) back as an engineering value, `scale` being
// PowerOfTen(decimals); the missing value when it is missing or when the division leaves the
// float range. Inline: the readers take one per sample and slot.
inline float ValueFromFile(double stored, double scale) {
    if (stored == MissingValue)
        return MissingValue;
    const double value = stored / scale;
    return FitsFloat(value) ? static_cast<float>(value) : MissingValue;
}

// The float a value is stored as; nothing when the scaled value leaves the float range.
std::optional<float> FloatForFile(float value, int decimals);
// The int16 a value is stored as in the oldest generation (scaled, then rounded to the nearest
// integer, so a value read from such a file is stored again as the same number); nothing when it
// does not fit 16 bits.
std::optional<int16_t> Int16ForFile(float value, int decimals);
// An alarm state as stored: its integer part, cut toward zero, as 16 bits.
int16_t StateForFile(float state);

}  // namespace hst
