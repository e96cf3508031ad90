// Table set of the Corvane Modbus gateway: one parameter.

#include "plugins/table_set.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"LQI", 36},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 1,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 1019,
    .InitDecPoint = 0,
    .InitType = 0,
    .DecPointListedName = 0,
    .DecPointOtherName = 0,
    .InputTypes = {},
    .InputTypeDefault = "",
    .DecPointTypeDefault = 0,
};
