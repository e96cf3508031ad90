#pragma once

#include "platform/delphi_time.h"

#include <optional>
#include <string>

// The arithmetic of a live chart window: its time window, its value texts and its value axis.

// The whole seconds of a chart time span (its hours, minutes and seconds).
int WindowSeconds(TDateTime windowSize);

// Points kept per series: the span's whole seconds x 1000 / the acquisition period. A period below
// 1 ms counts as 1 ms, the shortest cycle the acquisition thread makes.
int MaxPointsFor(TDateTime windowSize, int periodMs);

// How many of a series' oldest points go so that it keeps at most maxPoints.
int PointsToDrop(int count, int maxPoints);

// The displayed value of a raw value with the pen's decimal places (raw / 10^decimals).
double DisplayedValue(float raw, int decimals);

// The value panel's text: fixed point with a '.', whatever the desktop's settings, with the pen's
// decimal places (0 to 2; any other count gives 3).
std::string PenValueText(double value, int decimals);

// The text of a missing value and of a pen without values yet.
inline const char* const kMissingValueText = "????";
inline const char* const kNoValueText = "----";

struct ValueAxis {
    double Min = 0.0;
    double Max = 0.0;
    bool operator==(const ValueAxis&) const = default;
};

// The value axis fitted to the drawn values: a tenth of their span and 2 more beyond each end.
ValueAxis FitValueAxis(double lowest, double highest);
