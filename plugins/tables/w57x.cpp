// Table set of the W57x controllers (model w57x).

#include "plugins/table_set.h"
#include "plugins/tables/controller_input_types.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"PV", 1},
    {"SV", 0},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 2,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 6,
    .InitDecPoint = 30,
    .InitType = 43,
    .DecPointListedName = 15,
    .DecPointOtherName = 0,
    .InputTypes = ControllerInputTypes,
    .InputTypeDefault = ControllerInputTypeDefault,
    .DecPointTypeDefault = ControllerDecPointTypeDefault,
};
