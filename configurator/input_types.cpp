#include "configurator/input_types.h"

#include <array>
#include <cstddef>

namespace vironde {

namespace {

struct TypeRanges {
    SensorRange Celsius;
    SensorRange Fahrenheit;
};

// The ranges the channel write enforces; wider than the type names state at the low end of several
// thermocouples.
constexpr std::array<TypeRanges, InputTypeCount> Ranges = {{
    {{-110, 760}, {-166, 1400}},    // J
    {{-150, 1370}, {-238, 2498}},   // K
    {{-160, 400}, {-256, 752}},     // T
    {{-90, 720}, {-130, 1328}},     // E
    {{-150, 1300}, {-238, 2372}},   // N
    {{0, 1760}, {32, 3200}},        // R
    {{0, 1760}, {32, 3200}},        // S
    {{100, 1820}, {212, 3308}},     // B
    {{-1999, 5300}, {-3262, 9860}}, // Pt100
    {{-110, 760}, {-166, 1400}},    // 4-20 mA J
    {{-150, 1370}, {-238, 2498}},   // 4-20 mA K
    {{-160, 400}, {-256, 752}},     // 4-20 mA T
    {{-90, 720}, {-130, 1328}},     // 4-20 mA E
    {{-150, 1300}, {-238, 2372}},   // 4-20 mA N
    {{0, 1760}, {32, 3200}},        // 4-20 mA R
    {{0, 1760}, {32, 3200}},        // 4-20 mA S
    {{100, 1820}, {212, 3308}},     // 4-20 mA B
    {{-2000, 5300}, {-3280, 9860}}, // 4-20 mA Pt100
    {{-1999, 9999}, {-1999, 9999}}, // linear 4-20 mA
    {{-1999, 9999}, {-1999, 9999}}, // linear 0-50 mV
}};

}  // namespace

SensorRange SensorRangeOf(int type, bool fahrenheit)
{
    const TypeRanges& r = Ranges.at(type >= 0 && type < InputTypeCount ? static_cast<size_t>(type) : FirstLinearType);
    return fahrenheit ? r.Fahrenheit : r.Celsius;
}

}  // namespace vironde
