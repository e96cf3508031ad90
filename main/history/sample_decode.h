#pragma once

#include "main/history/hst_layout.h"

#include <cstddef>
#include <span>

// Turning the stored numbers of one slot into engineering values, a run of samples at a time. The
// result is exactly what hst::ValueFromFile gives sample by sample.
namespace hst {

class SlotScale {
public:
    explicit SlotScale(int decimals);

    // values[i] := the engineering value of the stored number values[i].
    void Apply(std::span<float> values) const;

private:
    double scale_;  // 10^decimals
    float floatScale_;
    // Division in float gives the same float as division in double followed by rounding, when the
    // divisor is a float exactly and at least 1 (no quotient leaves the float range then).
    bool divideInFloat_;
};

// The stored values and states of the slots `slots` in `count` consecutive records of
// `recordSize` bytes from `records`: values[j][i] and states[j][i] for slot slots[j] of record i.
void GatherSlots(SampleKind kind, const unsigned char* records, size_t count, size_t recordSize,
                 std::span<const size_t> slots, float* const* values, float* const* states);

}  // namespace hst
