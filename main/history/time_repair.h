#pragma once

#include "platform/delphi_time.h"

// Time stamps of loggers whose clock did not move on to the new year. Each stamp is repaired
// against the stamp before it, both as the file holds it (`Read`) and as it was stored, itself
// repaired (`Stored`).
struct PreviousStamp {
    TDateTime Read = 0;
    TDateTime Stored = 0;
};

// The stamp to store for `t`, read after `previous`. A stamp is moved only when
//  - its year lies below the year of the stored stamp before it, other than a December stamp
//    after a January one of the next year (a clock set back at New Year, kept as read): it takes
//    that stamp's year, or the next one when its month and day come earlier in the year than the
//    stored stamp's (10/03/2009 then 05/03/2008 gives 05/03/2010, then 20/03/2008 gives 20/03/2009);
//  - or it is a January stamp read after a December stamp read in the same year: it takes the next
//    year (31/12/2013 23:59:58 then 01/01/2013 00:00:03 gives 01/01/2014 00:00:03).
// Any other stamp comes back unchanged: a clock set back, or a recording joined after a later one,
// keeps the times it holds; a January after a December the repair moved on is moved only when its
// year lies below that December's. A moved stamp keeps its month, day, hour, minute and second and loses its
// milliseconds; a 29 February that lands in a year without one becomes the 28th.
TDateTime RepairYear(const PreviousStamp& previous, TDateTime t);
