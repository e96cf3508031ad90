#pragma once

#include "platform/delphi_time.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CDevice;

// The drawn points of one channel of a stored recording: its samples that are not missing, at
// their times cut to whole seconds, in time order, from the first sample with a value to the last.
// The line breaks where samples are missing: Breaks lists those places in order.
//
// X and Y are views. A channel in time order is drawn from the recording's own values (which must
// then outlive the points) and from times cut once for every channel that shares them; its missing
// samples stay in place, between Begin and End of a break, and are skipped. Other channels are
// copied without their missing samples (a break then has Begin == End).
struct SeriesPoints {
    struct Break {
        std::size_t Begin;    // the first missing sample in X/Y, or End when they were left out
        std::size_t End;      // the first point after the break
        std::size_t Skipped;  // the missing samples in X/Y up to End
    };

    std::span<const double> X;  // TDateTime
    std::span<const float> Y;   // the recording's values as they are
    std::vector<Break> Breaks;
    float YMin = 0.0f, YMax = 0.0f;  // the range of the drawn values, when there are points
    std::shared_ptr<const void> XStorage, YStorage;

    bool Empty() const { return X.empty(); }
    // How many points are drawn.
    std::size_t Count() const { return X.size() - (Breaks.empty() ? 0 : Breaks.back().Skipped); }
    // The number among the drawn points of the point at index i.
    std::size_t Number(std::size_t i) const;
    // The break whose missing samples hold index i; null when i is a drawn point.
    const Break* MissingAt(std::size_t i) const;
};

// Points that keep their own arrays.
SeriesPoints OwnedSeriesPoints(std::vector<double> x, std::vector<float> y, std::vector<std::size_t> gapBefore = {});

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

// The lowest and the highest of n values (n > 0), none of them NaN; four at a time where the
// processor can.
std::pair<float, float> ValueExtent(const float* values, std::size_t n);

// CutToSecond of every time, made once for the channels that share the times, and how many of
// them from the start stay in time order.
struct CutTimeline {
    std::vector<double> Times;
    std::size_t OrderedPrefix = 0;
};
std::shared_ptr<const CutTimeline> CutTimes(const std::vector<TDateTime>& times);

// The points of the first `count` samples; values of -9999.0 are not drawn and widen nothing.
// Samples out of time order are kept in time order (a stable sort), so the read-out's search holds.
// `cut`, when given, is CutTimes(times); the points then view it and `values` where the times
// are in order.
SeriesPoints BuildSeriesPoints(const std::vector<float>& values, const std::vector<TDateTime>& times, int count,
                               ValueRange& range, std::shared_ptr<const CutTimeline> cut = nullptr);

// The points of channels 0 .. channels - 1 of a recording, as BuildSeriesPoints gives them, with
// the times cut once for the channels that share them and, for a long recording, several channels
// built at a time. `range` is widened by every channel's values.
std::vector<SeriesPoints> BuildRecordingPoints(const CDevice& recording, std::size_t channels, ValueRange& range);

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
