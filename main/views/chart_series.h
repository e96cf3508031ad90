#pragma once

#include "platform/delphi_time.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The drawn points of one channel of a stored recording: its samples that are not missing, at
// their times cut to whole seconds, in time order. GapBefore lists the indexes of points that
// follow one or more missing samples, where the drawn line is broken.
struct SeriesPoints {
    std::vector<double> X;  // TDateTime
    std::vector<float> Y;   // the recording's values as they are
    std::vector<std::size_t> GapBefore;

    bool Empty() const { return X.empty(); }
};

// The sample time as its "dd/mm/yyyy hh:nn:ss" text reads back: rounded to the millisecond, then
// the milliseconds dropped.
TDateTime CutToSecond(TDateTime t);

// The running value range of a chart: starts at 9999 / -1999 (so it only widens past them).
struct ValueRange {
    float Min = 9999.0f;
    float Max = -1999.0f;
    void Add(float value) {
        if (value > Max)
            Max = value;
        if (value < Min)
            Min = value;
    }
};

// CutToSecond of every time, made once for the channels that share the times.
std::vector<double> CutTimes(const std::vector<TDateTime>& times);

// The points of the first `count` samples; values of -9999.0 are left out and widen nothing.
// Samples out of time order are kept in time order (a stable sort), so the read-out's search holds.
// `cutTimes`, when given, is CutTimes(times).
SeriesPoints BuildSeriesPoints(const std::vector<float>& values, const std::vector<TDateTime>& times, int count,
                               ValueRange& range, const std::vector<double>* cutTimes = nullptr);

// The value axis after opening: 10 % of the span added at each end, +-2 around a flat range. The
// ends come back as computed (bottom may lie above top when nothing was drawn).
struct LeftAxisEnds {
    float Bottom;
    float Top;
};
LeftAxisEnds InitialLeftAxis(const ValueRange& range);

// Whether the recording needs the 16-panel layout: some channel 11 to 19 holds samples.
bool NeedsExtraPanels(const std::array<int32_t, 217>& counts);

// The series whose sample index the read-out shows: among shown series below `limit`, the one
// with the smallest acquisition multiplier (the lowest index among equals, else the highest shown
// index when all are equal); 0 when none is shown.
int ChooseReferenceSeries(const std::vector<bool>& shown, const std::vector<int16_t>& multipliers, int limit);
