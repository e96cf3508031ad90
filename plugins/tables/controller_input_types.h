#pragma once

// Input types of the W57x controllers and of wmoq (codes 0-18; 3, 4, 11 and 12 are not used).
// Codes 6 and 14 have decimal-point code 1 (7 and 15, with the same texts, have 0); 16-18 have 10.

#include "plugins/table_set.h"

inline constexpr int32_t ControllerDecPointTypeDefault = 0;
inline constexpr const char* ControllerInputTypeDefault = "Invalid Sensor";

// clang-format off
inline constexpr DvInputType ControllerInputTypes[] = {
    {0, "Thermocouple J", 0},
    {1, "Thermocouple K", 0},
    {2, "Thermocouple T", 0},
    {5, "Thermocouple S", 0},
    {6, "Pt100", 1},
    {7, "Pt100", 0},
    {8, "4-20mA Lin J", 0},
    {9, "4-20mA Lin K", 0},
    {10, "4-20mA Lin T", 0},
    {13, "4-20mA Lin S", 0},
    {14, "4-20mA Lin Pt100", 1},
    {15, "4-20mA Lin Pt100", 0},
    {16, "0-50mV", 10},
    {17, "4-20mA", 10},
    {18, "0-10V", 10},
};
// clang-format on

static_assert(DvTextsFit(ControllerInputTypes));
