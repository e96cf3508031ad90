#include "main/views/chart_series.h"

#include "main/history/large_array.h"

#include <algorithm>
#include <cmath>
#include <numeric>

TDateTime CutToSecond(TDateTime t) {
    // Whole days and whole seconds of the day of a moment from 1899-12-30 on, composed as the
    // date-time text reads back; earlier moments take the general conversion.
    if (!(t >= 0.0) || t > 2958465.0)
        return DelphiTime::CutToWholeSeconds(t);
    const double ms = std::nearbyint(t * DelphiTime::MsecsPerDay);
    const double days = std::floor(ms / DelphiTime::MsecsPerDay);
    const double secondsOfDay = std::floor((ms - days * DelphiTime::MsecsPerDay) / 1000.0);
    return days + secondsOfDay * 1000.0 / DelphiTime::MsecsPerDay;
}

std::vector<double> CutTimes(const std::vector<TDateTime>& times) {
    std::vector<double> cut;
    ReserveForFill(cut, times.size());
    for (TDateTime t : times)
        cut.push_back(CutToSecond(t));
    return cut;
}

SeriesPoints BuildSeriesPoints(const std::vector<float>& values, const std::vector<TDateTime>& times, int count,
                               ValueRange& range, const std::vector<double>* cutTimes) {
    SeriesPoints points;
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), values.size(), times.size()});
    ReserveForFill(points.X, n);
    ReserveForFill(points.Y, n);
    bool gapPending = false;
    bool ordered = true;
    for (std::size_t j = 0; j < n; ++j) {
        const float value = values[j];
        if (value == -9999.0f) {
            gapPending = !points.X.empty();
            continue;
        }
        const double x = cutTimes ? (*cutTimes)[j] : CutToSecond(times[j]);
        if (!points.X.empty() && x < points.X.back())
            ordered = false;
        if (gapPending)
            points.GapBefore.push_back(points.X.size());
        gapPending = false;
        points.X.push_back(x);
        points.Y.push_back(value);
        range.Add(value);
    }
    if (!ordered) {
        // A join of overlapping recordings goes back in time: keep the points sorted by time.
        std::vector<std::size_t> order(points.X.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return points.X[a] < points.X[b]; });
        SeriesPoints sorted;
        sorted.X.reserve(order.size());
        sorted.Y.reserve(order.size());
        for (std::size_t i : order) {
            sorted.X.push_back(points.X[i]);
            sorted.Y.push_back(points.Y[i]);
        }
        return sorted;  // the gaps of an unordered series have no place on the time axis
    }
    return points;
}

LeftAxisEnds InitialLeftAxis(const ValueRange& range) {
    const float span = range.Max - range.Min;
    float top = range.Max + 0.1f * span;
    float bottom = range.Min - 0.1f * span;
    if (top == bottom) {
        top += 2.0f;
        bottom -= 2.0f;
    }
    return {bottom, top};
}

bool NeedsExtraPanels(const std::array<int32_t, 217>& counts) {
    return std::any_of(counts.begin() + 11, counts.begin() + 20, [](int32_t c) { return c != 0; });
}

int ChooseReferenceSeries(const std::vector<bool>& shown, const std::vector<int16_t>& multipliers, int limit) {
    const int n = std::min<int>(limit, static_cast<int>(shown.size()));
    int candidate = -1;
    for (int i = n - 1; i >= 0 && candidate < 0; --i)
        if (shown[static_cast<std::size_t>(i)])
            candidate = i;
    if (candidate < 0)
        return 0;
    auto multiplier = [&](int i) { return i < static_cast<int>(multipliers.size()) ? multipliers[static_cast<std::size_t>(i)] : 0; };
    for (int i = 0; i < n; ++i)
        if (shown[static_cast<std::size_t>(i)] && multiplier(i) < multiplier(candidate))
            candidate = i;
    return candidate;
}
