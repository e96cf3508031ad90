// Table set of the Pendix I/O module: 34 names over a value block of 78 registers (0-77); the
// analog inputs and the counters take two registers each, the digital-input states one. The slots
// above the 34th have no name.

#include "plugins/table_set.h"
#include "plugins/tables/module_input_types.h"

namespace {

// clang-format off
constexpr DvParam Params[] = {
    {"Analog Input 1", 14}, {"Analog Input 2", 16},
    {"Event Counter 1", 22}, {"Event Counter 2", 24},
    {"Event Counter 3", 26}, {"Event Counter 4", 28},
    {"Event Counter 5", 30}, {"Event Counter 6", 32},
    {"Event Counter 7", 34}, {"Event Counter 8", 36},
    {"Time ON Counter 1", 38}, {"Time ON Counter 2", 40},
    {"Time ON Counter 3", 42}, {"Time ON Counter 4", 44},
    {"Time ON Counter 5", 46}, {"Time ON Counter 6", 48},
    {"Time ON Counter 7", 50}, {"Time ON Counter 8", 52},
    {"Time OFF Counter 1", 54}, {"Time OFF Counter 2", 56},
    {"Time OFF Counter 3", 58}, {"Time OFF Counter 4", 60},
    {"Time OFF Counter 5", 62}, {"Time OFF Counter 6", 64},
    {"Time OFF Counter 7", 66}, {"Time OFF Counter 8", 68},
    {"Digital IN 1 State", 70}, {"Digital IN 2 State", 71},
    {"Digital IN 3 State", 72}, {"Digital IN 4 State", 73},
    {"Digital IN 5 State", 74}, {"Digital IN 6 State", 75},
    {"Digital IN 7 State", 76}, {"Digital IN 8 State", 77},
};
// clang-format on

static_assert(DvTextsFit(Params));

}  // namespace

constinit const DvTableSet DvTables{
    .Params = Params,
    .ChannelSlots = 78,
    .InitReg = 0,
    .CommandType = 3,
    .InitSerialNumber = 0,
    .InitDecPoint = 0,
    .InitType = 2325,
    .DecPointListedName = 15,
    .DecPointOtherName = 15,
    .InputTypes = ModuleInputTypes,
    .InputTypeDefault = ModuleInputTypeDefault,
    .DecPointTypeDefault = ModuleDecPointTypeDefault,
};
