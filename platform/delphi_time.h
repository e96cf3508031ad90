#pragma once

// Points in time as the instruments' files and the original program count them: days since
// 1899-12-30 00:00 as a double, fraction = time of day, local wall-clock time (no time zone).
using TDateTime = double;
