#pragma once

// Input types of the Pendix and Tessel modules (Pendix_Connect, TesselBLE). Every input type, and
// every code not listed, has decimal-point code 10.

#include "plugins/table_set.h"

inline constexpr int32_t ModuleDecPointTypeDefault = 10;
inline constexpr const char* ModuleInputTypeDefault = "Invalid Sensor";

// clang-format off
inline constexpr DvInputType ModuleInputTypes[] = {
    {0, "Pt100", 10},
    {1, "Thermocouple J", 10},
    {2, "Thermocouple K", 10},
    {3, "Thermocouple T", 10},
    {4, "Thermocouple E", 10},
    {5, "Thermocouple N", 10},
    {6, "Thermocouple R", 10},
    {7, "Thermocouple S", 10},
    {8, "Thermocouple B", 10},
    {9, "0-50mV", 10},
    {10, "0-5V", 10},
    {11, "0-10V", 10},
    {12, "0-20mA", 10},
    {13, "4-20mA", 10},
    {14, "Internal Temperature (NTC)", 10},
    {15, "Battery Voltage", 10},
    {16, "External Source Voltage", 10},
};
// clang-format on

static_assert(DvTextsFit(ModuleInputTypes));
