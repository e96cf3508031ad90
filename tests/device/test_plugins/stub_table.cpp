// A model for the tests: three names, more channel slots than a device can hold, and a default
// input-type text longer than a plug-in hands out.
#include "plugins/table_set.h"

namespace {
constexpr DvParam Params[] = {{"A", 0}, {"B", 1}, {"C", 2}};
constexpr DvInputType InputTypes[] = {{0, "Zero", 0}};
}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 300,
    .InitReg = 5,
    .CommandType = 3,
    .InitSerialNumber = 0,
    .InitDecPoint = 0,
    .InitType = 0,
    .DecPointListedName = 0,
    .DecPointOtherName = 0,
    .InputTypes = InputTypes,
    .InputTypeDefault = "An input type text longer than the width",
    .DecPointTypeDefault = 0,
};
