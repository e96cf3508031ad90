#pragma once

#include "platform/delphi_time.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct SeriesPoints;

// A drawn point of a series: its index in the points' Times and Y, and its number among the drawn
// points (which the read-out shows).
struct DrawnPoint {
    std::size_t Index;
    int Number;
};

// The point shown for time t: the last drawn point whose time is at or before t (missing samples
// skipped); none when t lies before the first point (or there is none).
std::optional<DrawnPoint> DrawnPointAtOrBefore(const SeriesPoints& points, double t);

// The first drawn point whose time equals t exactly; none when no point does.
std::optional<DrawnPoint> DrawnPointAt(const SeriesPoints& points, double t);

// "<label>: dd/mm/yyyy hh:nn:ss.d" (tenths), or "<label>: ???" for the time 0.0.
std::string ReadoutTimeText(const std::string& label, TDateTime x);

// A channel value with its decimals: 0, 1, 2, else 3; always with '.'.
std::string ReadoutValueText(double value, int decimals);
