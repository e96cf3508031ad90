// Table set of the W57x controller w571.

#include "plugins/table_set.h"
#include "plugins/tables/controller_input_types.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"PV", 1},
    {"SV1", 0},
    {"SV2", 10},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

// Same settings as w57x.cpp except for the names. There are three slots, for PV, SV1 and SV2, with
// SV2 at offset 10 rather than next after 0 and 1. It uses the shared W57x input types and their
// "Invalid Sensor" default.
constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 3,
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
