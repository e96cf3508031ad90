#pragma once

#include "platform/delphi_time.h"

// Time stamps of loggers whose clock did not move on to the new year: a stamp whose year lies
// below the year of the stamp before it gets that year (or the next one when its month and day
// come earlier in the year than the previous stamp's), keeps its month, day, hour, minute and
// second, and loses its milliseconds. Any other stamp comes back unchanged. A 29 February that
// lands in a year without one becomes the 28th.
TDateTime RepairYear(TDateTime previous, TDateTime t);
