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

// The sample time as its "dd/mm/yyyy hh:nn:ss" text reads back: rounded to the millisecond, then
// the milliseconds dropped.
inline TDateTime CutToSecond(TDateTime t) {
    // Whole days and whole seconds of the day of a moment from 1899-12-30 on, composed as the
    // date-time text reads back; earlier moments take the general conversion. The milliseconds
    // are whole numbers below 2^53, so dividing them as integers floors as the division of
    // doubles does.
    if (!(t >= 0.0) || t > 2958465.0)
        return DelphiTime::CutToWholeSeconds(t);
    // Below 2^52, adding 2^52 and taking it away again rounds to a whole number as nearbyint does.
    constexpr double Whole = 4503599627370496.0;
    const auto ms = static_cast<std::int64_t>((t * DelphiTime::MsecsPerDay + Whole) - Whole);
    constexpr auto WholeDay = static_cast<std::int64_t>(DelphiTime::MsecsPerDay);
    const auto days = static_cast<double>(ms / WholeDay);
    const auto secondsOfDay = static_cast<double>(ms % WholeDay / 1000);
    return days + secondsOfDay * 1000.0 / DelphiTime::MsecsPerDay;
}

// The drawn points of one channel of a stored recording: its samples that are not missing, in time
// order, from the first sample with a value to the last. A point is drawn at its time cut to the
// whole second (Time). The line breaks where samples are missing: Breaks lists those places.
//
// Times and Y are views. A channel whose times are in order is drawn from the recording's own
// arrays (which must then outlive the points); its missing samples stay in place, between Begin and
// End of a break, and are skipped. Other channels are copied without their missing samples (a
// break then has Begin == End).
struct SeriesPoints {
    struct Break {
        std::size_t Begin;    // the first missing sample, or End when they were left out
        std::size_t End;      // the first point after the break
        std::size_t Skipped;  // the missing samples in Times/Y up to End
    };

    std::span<const double> Times;  // TDateTime, as recorded
    std::span<const float> Y;       // the recording's values as they are
    std::vector<Break> Breaks;
    float YMin = 0.0f, YMax = 0.0f;  // the range of the drawn values, when there are points
    std::shared_ptr<const void> TimesStorage, YStorage;

    bool Empty() const { return Times.empty(); }
    std::size_t Size() const { return Times.size(); }
    // The time at which the sample at index i is drawn.
    TDateTime Time(std::size_t i) const { return CutToSecond(Times[i]); }
    TDateTime FirstTime() const { return Time(0); }
    TDateTime LastTime() const { return Time(Times.size() - 1); }
    // The first index in [from, to) whose drawn time is at or past t, or past t (to when none is).
    std::size_t LowerBound(double t, std::size_t from, std::size_t to) const;
    std::size_t UpperBound(double t, std::size_t from, std::size_t to) const;
    std::size_t LowerBound(double t) const { return LowerBound(t, 0, Size()); }
    std::size_t UpperBound(double t) const { return UpperBound(t, 0, Size()); }
    // How many points are drawn.
    std::size_t Count() const { return Times.size() - (Breaks.empty() ? 0 : Breaks.back().Skipped); }
    // The number among the drawn points of the point at index i.
    std::size_t Number(std::size_t i) const;
    // The break whose missing samples hold index i; null when i is a drawn point.
    const Break* MissingAt(std::size_t i) const;
};

// Points that keep their own arrays (times in drawn order), the line broken before the points
// listed in gapBefore.
SeriesPoints OwnedSeriesPoints(std::vector<double> times, std::vector<float> y, std::vector<std::size_t> gapBefore = {});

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

// The points of the first `count` samples; values of -9999.0 are not drawn and widen nothing.
// Samples out of time order are kept in time order (a stable sort), so the read-out's search holds.
// Where the times are in order the points view `values` and `times`.
SeriesPoints BuildSeriesPoints(const std::vector<float>& values, const std::vector<TDateTime>& times, int count,
                               ValueRange& range);
// The points may view the arrays: not of temporaries.
SeriesPoints BuildSeriesPoints(std::vector<float>&&, const std::vector<TDateTime>&, int, ValueRange&) = delete;
SeriesPoints BuildSeriesPoints(const std::vector<float>&, std::vector<TDateTime>&&, int, ValueRange&) = delete;

// The points of channels 0 .. channels - 1 of a recording, as BuildSeriesPoints gives them, for a
// long recording several channels at a time. `range` is widened by every channel's values.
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
