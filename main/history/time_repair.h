#pragma once

#include "platform/delphi_time.h"

// Time stamps of loggers whose clock did not move on to the new year: a stamp earlier than the one
// before it whose year is not above that stamp's year is moved to the year of the stamp before it,
// or to the next year when its month and day come earlier in the year than the previous stamp's
// (31/12/2013 23:59:58 then 01/01/2013 00:00:03 gives 01/01/2014 00:00:03). A moved stamp keeps its
// month, day, hour, minute and second and loses its milliseconds. Any other stamp comes back
// unchanged, and so does one whose year would stay the same. A 29 February that lands in a year
// without one becomes the 28th.
TDateTime RepairYear(TDateTime previous, TDateTime t);
