// Table set of the Pendix power-measuring I/O module. The offsets are the register numbers
// themselves, running on from the first register 20 in list order.

#include "plugins/table_set.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"VoltageRMS", 20},
    {"CurrentRMS", 21},
    {"MaxVoltagePeak", 22},
    {"MaxCurrentPeak", 23},
    {"ActivePower", 24},
    {"ApparentPower", 25},
    {"ReactivePower", 26},
    {"PowerFactor", 27},
    {"Frequency", 28},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 9,
    .InitReg = 20,
    .CommandType = 3,
    .InitSerialNumber = 200,
    .InitDecPoint = 0,
    .InitType = 0,
    .DecPointListedName = 0,
    .DecPointOtherName = 0,
    .InputTypes = {},
    .InputTypeDefault = "",
    .DecPointTypeDefault = 0,
};
