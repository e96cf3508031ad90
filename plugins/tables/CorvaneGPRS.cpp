// Table set of the Corvane GPRS gateway. The offsets are the register numbers themselves, running
// on from the first register 3 in list order.

#include "plugins/table_set.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"AnDig_Ch1", 3},
    {"AnDig_Ch2", 4},
    {"Remote_01", 5},
    {"Remote_02", 6},
    {"Remote_03", 7},
    {"Remote_04", 8},
    {"Remote_05", 9},
    {"Remote_06", 10},
    {"Remote_07", 11},
    {"Remote_08", 12},
    {"Remote_09", 13},
    {"Remote_10", 14},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 12,
    .InitReg = 3,
    .CommandType = 3,
    .InitSerialNumber = 0,
    .InitDecPoint = 0,
    .InitType = 0,
    .DecPointListedName = 0,
    .DecPointOtherName = 0,
    .InputTypes = {},
    .InputTypeDefault = "",
    .DecPointTypeDefault = 0,
};
