// The table set of a stand-in model: names, offsets, channel slots and first register come from the
// model's header (STANDIN_MODEL); everything else is what the controllers' table sets give.
#include "plugins/table_set.h"

namespace {
#include STANDIN_MODEL
static_assert(DvTextsFit(Params));
constexpr DvInputType InputTypes[] = {{0, "Pt100", 0}};
}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = ChannelSlots,
    .InitReg = FirstRegister,
    .CommandType = 3,
    .InitSerialNumber = 0,
    .InitDecPoint = 0,
    .InitType = 0,
    .DecPointListedName = 15,
    .DecPointOtherName = 0,
    .InputTypes = InputTypes,
    .InputTypeDefault = "Invalid Sensor",
    .DecPointTypeDefault = 0,
};
