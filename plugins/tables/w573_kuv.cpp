// Table set of the W57x controller w573_kuv: process values "PV" and "PV RH", three set points.

#include "plugins/table_set.h"
#include "plugins/tables/controller_input_types.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"SV1", 0},
    {"SV2", 1},
    {"SV3", 2},
    {"PV RH", 3},
    {"PV", 4},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 5,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 15,
    .InitDecPoint = 30,
    .InitType = 43,
    .DecPointListedName = 15,
    .DecPointOtherName = 0,
    .InputTypes = ControllerInputTypes,
    .InputTypeDefault = ControllerInputTypeDefault,
    .DecPointTypeDefault = ControllerDecPointTypeDefault,
};
