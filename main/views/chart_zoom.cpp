/*
 * Computes axis ends for the stored-recording chart: zooms by a tenth at each end, a percentage
 * zoom about the centres, a fit to the shown series' points, and the text of the foot line. Each
 * function builds new ends from the ones given and keeps no state.
 */
#include "main/views/chart_zoom.h"

#include <algorithm>
#include <limits>

namespace {

// A negative factor pulls both ends in: [0, 10] with -0.1 gives [1, 9], and with 0.1 gives [-1,
// 11].
AxisRange Scaled(const AxisRange& range, double factor) {
    const double m = range.Min;
    const double M = range.Max;
    return {m - factor * (M - m), M + factor * (M - m)};
}

// The value ends are computed in float and widened back to double when stored in AxisRange.
AxisRange ScaledSingle(const AxisRange& range, float factor) {
    const float m = static_cast<float>(range.Min);
    const float M = static_cast<float>(range.Max);
    return {m - factor * (M - m), M + factor * (M - m)};
}

}  // namespace

ChartAxes ZoomedIn(const ChartAxes& axes) { return {Scaled(axes.Bottom, -0.1), ScaledSingle(axes.Left, -0.1f)}; }

ChartAxes ZoomedOut(const ChartAxes& axes) { return {Scaled(axes.Bottom, 0.1), ScaledSingle(axes.Left, 0.1f)}; }

ChartAxes ZoomedByPercent(const ChartAxes& axes, double percent) {
    auto zoomed = [percent](const AxisRange& range) {
        const double centre = (range.Min + range.Max) / 2;
        // Example: [0, 12] at 120 has centre 6 and half 6 × 100 / 120 = 5, so [1, 11].
        const double half = (range.Max - range.Min) / 2 * 100.0 / percent;
        return AxisRange{centre - half, centre + half};
    };
    return {zoomed(axes.Bottom), zoomed(axes.Left)};
}

ChartAxes FittedAxes(const std::vector<const SeriesPoints*>& series, const std::vector<bool>& shown) {
    const bool anyShown = std::any_of(shown.begin(), shown.end(), [](bool s) { return s; });
    double xMin = std::numeric_limits<double>::max(), xMax = std::numeric_limits<double>::lowest();
    float yMin = std::numeric_limits<float>::max(), yMax = std::numeric_limits<float>::lowest();
    bool any = false;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const SeriesPoints* points = series[i];
        // When some series is shown, any series past the end of shown counts as hidden; when none
        // is, every non-empty series takes part.
        if (!points || points->Empty() || (anyShown && !(i < shown.size() && shown[i])))
            continue;
        any = true;
        xMin = std::min(xMin, points->FirstTime());
        xMax = std::max(xMax, points->LastTime());
        yMin = std::min(yMin, points->YMin);
        yMax = std::max(yMax, points->YMax);
    }
    // With no points every end falls to 0, and the flat rule below makes the value axis [-2, 2],
    // then [-2.4, 2.4].
    if (!any) {
        xMin = xMax = 0.0;
        yMin = yMax = 0.0f;
    }
    if (yMax == yMin) {
        yMax += 2.0f;
        yMin -= 2.0f;
    }
    const float span = yMax - yMin;
    return {{xMin, xMax}, {yMin - 0.1f * span, yMax + 0.1f * span}};
}

std::string FootText(const std::string& firstLabel, TDateTime first, const std::string& lastLabel, TDateTime last) {
    return firstLabel + ": " + DelphiTime::DateTimeToStr(first) + "   " + lastLabel + ": " + DelphiTime::DateTimeToStr(last);
}
