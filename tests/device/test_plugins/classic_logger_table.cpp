// A classic data logger for the tests: its eight channels by name, read with function 3.
#include "plugins/table_set.h"

namespace {
constexpr DvParam Params[] = {{"Canal_1", 0}, {"Canal_2", 1}, {"Canal_3", 2}, {"Canal_4", 3},
                              {"Canal_5", 4}, {"Canal_6", 5}, {"Canal_7", 6}, {"Canal_8", 7}};
constexpr DvInputType InputTypes[] = {{0, "mV", 0}};
}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 8,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 0,
    .InitDecPoint = 0,
    .InitType = 0,
    .DecPointListedName = 0,
    .DecPointOtherName = 0,
    .InputTypes = InputTypes,
    .InputTypeDefault = "",
    .DecPointTypeDefault = 0,
};
