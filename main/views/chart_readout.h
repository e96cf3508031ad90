#pragma once

#include "platform/delphi_time.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The index of the sample shown for time t: the last point whose time is at or before t. -1 when
// t lies before the first point (or there is none).
int FindSampleIndex(std::span<const double> x, double t);

// The first point whose time equals t exactly; -1 when none does.
int FindExactSample(std::span<const double> x, double t);

struct SeriesPoints;

// A drawn point of a series: its index in the points' X and Y, and its number among the drawn
// points (which the read-out shows).
struct DrawnPoint {
    std::size_t Index;
    int Number;
};

// FindSampleIndex and FindExactSample over the drawn points of a series, its missing samples
// skipped.
std::optional<DrawnPoint> DrawnPointAtOrBefore(const SeriesPoints& points, double t);
std::optional<DrawnPoint> DrawnPointAt(const SeriesPoints& points, double t);

// "<label>: dd/mm/yyyy hh:nn:ss.d" (tenths), or "<label>: ???" for the time 0.0.
std::string ReadoutTimeText(const std::string& label, TDateTime x);

// A channel value with its decimals: 0, 1, 2, else 3; always with '.'.
std::string ReadoutValueText(double value, int decimals);
