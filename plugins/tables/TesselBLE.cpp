// Table set of the Tessel Bluetooth LE logger: five names and six channel slots (the sixth has no
// name).

#include "plugins/table_set.h"
#include "plugins/tables/module_input_types.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"Analog IN 1", 82},
    {"Analog IN 2", 90},
    {"Analog IN 3", 98},
    {"Digital IN", 74},
    {"Accumulator-Totalizer", 241},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 6,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 0,
    .InitDecPoint = 1125,
    .InitType = 1117,
    .DecPointListedName = 15,
    .DecPointOtherName = 15,
    .InputTypes = ModuleInputTypes,
    .InputTypeDefault = ModuleInputTypeDefault,
    .DecPointTypeDefault = ModuleDecPointTypeDefault,
};
