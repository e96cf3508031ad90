#pragma once

#include <cstdint>

namespace vironde {

// Input type codes of a channel word (bits 0-4). 0..7 thermocouples, 8 Pt100, 9..16 linearised
// 4-20 mA thermocouples, 17 linearised 4-20 mA Pt100, 18 and 19 linear inputs; 20 and 21 are
// reserved codes.
constexpr int InputTypeCount = 20;
constexpr int FirstLinearType = 18;

inline bool IsPt100Type(int type) { return type == 8 || type == 17; }
inline bool IsThermocoupleType(int type) { return type >= 0 && type <= 7; }
inline bool IsLinearType(int type) { return type >= FirstLinearType; }

// The sensor range of a type in stored units (tenths of a degree for the Pt100 types), in degrees
// Celsius or Fahrenheit. Types from 18 on have the linear range.
struct SensorRange {
    int16_t Low = 0;
    int16_t High = 0;
};
SensorRange SensorRangeOf(int type, bool fahrenheit);

}  // namespace vironde
