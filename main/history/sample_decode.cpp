#include "main/history/sample_decode.h"

#include "main/history/sample_values.h"

#include <cmath>
#include <limits>

namespace hst {

namespace {

// Stored numbers that mark no sample: NaN and anything above 2^32. (The tests are joined with | rather
// than ||, which leaves the loops over them without branches, so they run in vectors.)
inline bool IsMarkedMissing(float stored) {
    return std::isnan(stored) | (stored > static_cast<float>(MissingAbove));
}

// The stored numbers that read as the missing value when the divisor is at least 1: those marked,
// -infinity (whose quotient leaves the float range) and the missing value itself.
inline bool IsMissing(float stored) {
    return IsMarkedMissing(stored) | (stored == -std::numeric_limits<float>::infinity()) | (stored == MissingValue);
}

}  // namespace

SlotScale::SlotScale(int decimals)
    : scale_(PowerOfTen(decimals)),
      floatScale_(static_cast<float>(scale_)),
      divideInFloat_(scale_ >= 1.0 && static_cast<double>(floatScale_) == scale_) {}

void SlotScale::Apply(std::span<float> values) const {
    if (!divideInFloat_) {
        for (float& v : values)
            v = ValueFromFile(IsMarkedMissing(v) ? MissingValue : v, scale_);
        return;
    }
    const float divisor = floatScale_;
    if (divisor == 1.0f) {
        for (float& v : values)
            v = IsMissing(v) ? MissingValue : v;
        return;
    }
    for (float& v : values) {
        const float quotient = v / divisor;  // taken for every sample, so the loop runs in vectors
        v = IsMissing(v) ? MissingValue : quotient;
    }
}

void GatherSlots(SampleKind kind, const unsigned char* records, size_t count, size_t recordSize,
                 std::span<const size_t> slots, float* const* values, float* const* states) {
    // Slot after slot, each loop running down the records with a fixed step, its pointers in
    // registers (the caller hands over few enough records to stay in the nearest cache).
    const bool withFloats = kind == SampleKind::FloatWithState;
    const bool withState = kind == SampleKind::Int16WithState;  // in the 16-bit kinds
    const size_t width = withFloats ? 8 : 4;
    for (size_t j = 0; j < slots.size(); ++j) {
        const unsigned char* p = records + TimeStampSize + width * slots[j];
        float* value = values[j];
        float* state = states[j];
        if (withFloats) {
            for (size_t i = 0; i < count; ++i, p += recordSize) {
                value[i] = GetF32(p);
                state[i] = GetI16(p + 4);
            }
        } else {
            for (size_t i = 0; i < count; ++i, p += recordSize) {
                value[i] = GetI16(p);
                state[i] = withState ? GetI16(p + 2) : 0.0f;
            }
        }
    }
}

}  // namespace hst
