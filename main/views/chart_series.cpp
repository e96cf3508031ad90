#include "main/views/chart_series.h"

#include "main/history/large_array.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

TDateTime CutToSecond(TDateTime t) {
    // Whole days and whole seconds of the day of a moment from 1899-12-30 on, composed as the
    // date-time text reads back; earlier moments take the general conversion. The milliseconds
    // are whole numbers below 2^53, so dividing them as integers floors as the division of
    // doubles does.
    if (!(t >= 0.0) || t > 2958465.0)
        return DelphiTime::CutToWholeSeconds(t);
    const auto ms = static_cast<std::int64_t>(std::nearbyint(t * DelphiTime::MsecsPerDay));
    constexpr std::int64_t MsecsPerDay = 86400000;
    const auto days = static_cast<double>(ms / MsecsPerDay);
    const auto secondsOfDay = static_cast<double>(ms % MsecsPerDay / 1000);
    return days + secondsOfDay * 1000.0 / DelphiTime::MsecsPerDay;
}

std::shared_ptr<const CutTimeline> CutTimes(const std::vector<TDateTime>& times) {
    auto cut = std::make_shared<CutTimeline>();
    ReserveForFill(cut->Times, times.size());
    for (TDateTime t : times)
        cut->Times.push_back(CutToSecond(t));
    cut->OrderedPrefix = static_cast<std::size_t>(std::is_sorted_until(cut->Times.begin(), cut->Times.end()) -
                                                  cut->Times.begin());
    return cut;
}

namespace {

// The lowest and highest of n values (n > 0), taken in four independent runs so the comparisons
// overlap.
std::pair<float, float> Extent(const float* v, std::size_t n) {
    float low[4] = {v[0], v[0], v[0], v[0]}, high[4] = {v[0], v[0], v[0], v[0]};
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4)
        for (std::size_t lane = 0; lane < 4; ++lane) {
            low[lane] = std::min(low[lane], v[j + lane]);
            high[lane] = std::max(high[lane], v[j + lane]);
        }
    for (; j < n; ++j) {
        low[0] = std::min(low[0], v[j]);
        high[0] = std::max(high[0], v[j]);
    }
    return {std::min(std::min(low[0], low[1]), std::min(low[2], low[3])),
            std::max(std::max(high[0], high[1]), std::max(high[2], high[3]))};
}

constexpr float Missing = -9999.0f;

SeriesPoints PointsOf(std::span<const double> x, std::span<const float> y) {
    SeriesPoints points;
    points.X = x;
    points.Y = y;
    if (!y.empty())
        std::tie(points.YMin, points.YMax) = Extent(y.data(), y.size());
    return points;
}

// The points of a channel whose times are in order: its values between missing ones copied run
// by run, or viewed in place when none is missing.
SeriesPoints OrderedPoints(const std::vector<float>& values, std::size_t n, std::shared_ptr<const CutTimeline> cut) {
    const float* v = values.data();
    const double* t = cut->Times.data();
    const float* firstMissing = std::find(v, v + n, Missing);
    if (firstMissing == v + n) {
        SeriesPoints points = PointsOf({t, n}, {v, n});
        points.XStorage = std::move(cut);
        return points;
    }
    auto xs = std::make_shared<std::vector<double>>();
    auto ys = std::make_shared<std::vector<float>>();
    ReserveForFill(*xs, n);
    ReserveForFill(*ys, n);
    std::vector<std::size_t> gapBefore;
    for (std::size_t j = 0; j < n;) {
        const std::size_t start = j;
        while (j < n && v[j] != Missing)
            ++j;
        if (j > start) {
            if (start > 0 && !xs->empty())
                gapBefore.push_back(xs->size());
            xs->insert(xs->end(), t + start, t + j);
            ys->insert(ys->end(), v + start, v + j);
        }
        while (j < n && v[j] == Missing)
            ++j;
    }
    SeriesPoints points = PointsOf(*xs, *ys);
    points.GapBefore = std::move(gapBefore);
    points.XStorage = std::move(xs);
    points.YStorage = std::move(ys);
    return points;
}

}  // namespace

SeriesPoints OwnedSeriesPoints(std::vector<double> x, std::vector<float> y, std::vector<std::size_t> gapBefore) {
    auto xs = std::make_shared<const std::vector<double>>(std::move(x));
    auto ys = std::make_shared<const std::vector<float>>(std::move(y));
    SeriesPoints points = PointsOf(*xs, *ys);
    points.GapBefore = std::move(gapBefore);
    points.XStorage = std::move(xs);
    points.YStorage = std::move(ys);
    return points;
}

SeriesPoints BuildSeriesPoints(const std::vector<float>& values, const std::vector<TDateTime>& times, int count,
                               ValueRange& range, std::shared_ptr<const CutTimeline> cut) {
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), values.size(), times.size()});
    if (cut && cut->OrderedPrefix >= n) {
        SeriesPoints points = OrderedPoints(values, n, std::move(cut));
        if (!points.Empty()) {
            range.Add(points.YMin);
            range.Add(points.YMax);
        }
        return points;
    }
    std::vector<double> xs;
    std::vector<float> ys;
    std::vector<std::size_t> gapBefore;
    ReserveForFill(xs, n);
    ReserveForFill(ys, n);
    bool gapPending = false;
    bool ordered = true;
    for (std::size_t j = 0; j < n; ++j) {
        const float value = values[j];
        if (value == Missing) {
            gapPending = !xs.empty();
            continue;
        }
        const double x = cut ? cut->Times[j] : CutToSecond(times[j]);
        if (!xs.empty() && x < xs.back())
            ordered = false;
        if (gapPending)
            gapBefore.push_back(xs.size());
        gapPending = false;
        xs.push_back(x);
        ys.push_back(value);
        range.Add(value);
    }
    if (!ordered) {
        // A join of overlapping recordings goes back in time: keep the points sorted by time.
        std::vector<std::size_t> order(xs.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
        std::vector<double> sortedX;
        std::vector<float> sortedY;
        sortedX.reserve(order.size());
        sortedY.reserve(order.size());
        for (std::size_t i : order) {
            sortedX.push_back(xs[i]);
            sortedY.push_back(ys[i]);
        }
        // The gaps of an unordered series have no place on the time axis.
        return OwnedSeriesPoints(std::move(sortedX), std::move(sortedY));
    }
    return OwnedSeriesPoints(std::move(xs), std::move(ys), std::move(gapBefore));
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
