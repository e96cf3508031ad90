// Table set of the w7240 indicator: one process value and the indicator's input types (codes 0-22).
// Codes 8 and 18 have decimal-point code 1 (9 and 19, with the same texts, have 0); 20-22 have 10.

#include "plugins/table_set.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"PV", 0},
};

constexpr DvInputType InputTypes[] = {
    {0, "Thermocouple J", 0},
    {1, "Thermocouple K", 0},
    {2, "Thermocouple T", 0},
    {3, "Thermocouple E", 0},
    {4, "Thermocouple N", 0},
    {5, "Thermocouple R", 0},
    {6, "Thermocouple S", 0},
    {7, "Thermocouple B", 0},
    {8, "Pt100", 1},
    {9, "Pt100", 0},
    {10, "4-20mA Lin J", 0},
    {11, "4-20mA Lin K", 0},
    {12, "4-20mA Lin T", 0},
    {13, "4-20mA Lin E", 0},
    {14, "4-20mA Lin N", 0},
    {15, "4-20mA Lin R", 0},
    {16, "4-20mA Lin S", 0},
    {17, "4-20mA Lin B", 0},
    {18, "4-20mA Lin Pt100", 1},
    {19, "4-20mA Lin Pt100", 0},
    {20, "0-50mV", 10},
    {21, "4-20mA", 10},
    {22, "0-10V", 10},
};
// clang-format on

static_assert(DvTextsFit(Params) && DvTextsFit(InputTypes));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 1,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 43,
    .InitDecPoint = 11,
    .InitType = 37,
    .DecPointListedName = 15,
    .DecPointOtherName = 0,
    .InputTypes = InputTypes,
    .InputTypeDefault = "Invalid Sensor",
    .DecPointTypeDefault = 0,
};
