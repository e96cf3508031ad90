// Table set of the wmoq instrument: one process value, read at the first register (1). It has no
// offset table: every name, "PV" included, gives offset 0.

#include "plugins/table_set.h"
#include "plugins/tables/controller_input_types.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"PV", 0},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 1,
    .InitReg = 1,
    .CommandType = 3,
    .InitSerialNumber = 23,
    .InitDecPoint = 30,
    .InitType = 43,
    .DecPointListedName = 15,
    .DecPointOtherName = 0,
    .InputTypes = ControllerInputTypes,
    .InputTypeDefault = ControllerInputTypeDefault,
    .DecPointTypeDefault = ControllerDecPointTypeDefault,
};
