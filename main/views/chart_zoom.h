#pragma once

#include "main/views/chart_series.h"

#include <string>
#include <vector>

// One axis' ends. The time axis holds TDateTime values.
struct AxisRange {
    double Min = 0.0;
    double Max = 0.0;
    bool operator==(const AxisRange&) const = default;
};

// The two axes of a stored-recording chart.
struct ChartAxes {
    AxisRange Bottom;
    AxisRange Left;
    bool operator==(const ChartAxes&) const = default;
};

// Zoom in / out by a tenth of the span at each end: the time axis in double precision, the value
// axis with its ends taken in single precision.
ChartAxes ZoomedIn(const ChartAxes& axes);
ChartAxes ZoomedOut(const ChartAxes& axes);

// A chart's own percentage zoom: both spans divided by percent / 100 about their centres (120 shows
// the middle 1/1.2 of each axis, 80 a span 1.25 times as wide).
ChartAxes ZoomedByPercent(const ChartAxes& axes, double percent);

// Zoom to fit (100 %): both axes fitted to the shown series that hold points (to every series when
// none is shown); the value axis +-2 around a flat curve, then 10 % of the span added at each end.
// Without any point: time [0, 0] and value [-2.4, 2.4].
ChartAxes FittedAxes(const std::vector<const SeriesPoints*>& series, const std::vector<bool>& shown);


// The foot line: "<first>: <date-time>   <last>: <date-time>" (texts in cp1252).
std::string FootText(const std::string& firstLabel, TDateTime first, const std::string& lastLabel, TDateTime last);
