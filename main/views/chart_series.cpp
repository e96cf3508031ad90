#include "main/views/chart_series.h"

#include "main/device/device.h"
#include "main/history/hst_layout.h"
#include "main/history/large_array.h"
#include "main/history/parallel_work.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t TimesPerThread = std::size_t{1} << 15;  // times cut by one thread of several
constexpr float Missing = hst::MissingValue;

// Whether two channels' times are the same bit for bit, so the times cut from one serve the other.
bool SameTimes(const std::vector<TDateTime>& a, const std::vector<TDateTime>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TDateTime)) == 0);
}

}  // namespace

TDateTime CutToSecond(TDateTime t) {
    // Whole days and whole seconds of the day of a moment from 1899-12-30 on, composed as the
    // date-time text reads back; earlier moments take the general conversion. The milliseconds
    // are whole numbers below 2^53, so dividing them as integers floors as the division of
    // doubles does.
    if (!(t >= 0.0) || t > 2958465.0)
        return DelphiTime::CutToWholeSeconds(t);
    const auto ms = static_cast<std::int64_t>(std::nearbyint(t * DelphiTime::MsecsPerDay));
    constexpr auto WholeDay = static_cast<std::int64_t>(DelphiTime::MsecsPerDay);
    const auto days = static_cast<double>(ms / WholeDay);
    const auto secondsOfDay = static_cast<double>(ms % WholeDay / 1000);
    return days + secondsOfDay * 1000.0 / DelphiTime::MsecsPerDay;
}

std::shared_ptr<const CutTimeline> CutTimes(const std::vector<TDateTime>& times) {
    auto cut = std::make_shared<CutTimeline>();
    const std::size_t n = times.size();
    cut->Times.resize(n);
    const std::size_t workers = WorkerThreads(n, TimesPerThread);
    RunEach(workers, [&](std::size_t worker, const std::atomic<bool>&) {
        for (std::size_t i = n * worker / workers; i < n * (worker + 1) / workers; ++i)
            cut->Times[i] = CutToSecond(times[i]);
    });
    cut->OrderedPrefix = static_cast<std::size_t>(std::is_sorted_until(cut->Times.begin(), cut->Times.end()) -
                                                  cut->Times.begin());
    return cut;
}

std::pair<float, float> ValueExtent(const float* v, std::size_t n) {
    std::size_t j = 0;
    float low = v[0], high = v[0];
#ifdef __SSE2__
    if (n >= 4) {
        __m128 lows = _mm_loadu_ps(v), highs = lows;
        for (j = 4; j + 4 <= n; j += 4) {
            const __m128 four = _mm_loadu_ps(v + j);
            lows = _mm_min_ps(four, lows);  // as std::min(lows, four), ties keeping lows
            highs = _mm_max_ps(four, highs);
        }
        alignas(16) float l[4], h[4];
        _mm_store_ps(l, lows);
        _mm_store_ps(h, highs);
        low = std::min(std::min(l[0], l[1]), std::min(l[2], l[3]));
        high = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
    }
#endif
    for (; j < n; ++j) {
        low = std::min(low, v[j]);
        high = std::max(high, v[j]);
    }
    return {low, high};
}

SeriesPoints OwnedSeriesPoints(std::vector<double> x, std::vector<float> y, std::vector<std::size_t> gapBefore) {
    auto xs = std::make_shared<const std::vector<double>>(std::move(x));
    auto ys = std::make_shared<const std::vector<float>>(std::move(y));
    SeriesPoints points;
    points.X = *xs;
    points.Y = *ys;
    if (!ys->empty())
        std::tie(points.YMin, points.YMax) = ValueExtent(ys->data(), ys->size());
    points.GapBefore = std::move(gapBefore);
    points.XStorage = std::move(xs);
    points.YStorage = std::move(ys);
    return points;
}

namespace {

// The points of a channel whose times are in order: viewed in place when no value is missing,
// else its values between missing ones copied run by run.
SeriesPoints OrderedPoints(const std::vector<float>& values, std::size_t n, std::shared_ptr<const CutTimeline> cut) {
    const float* v = values.data();
    const double* t = cut->Times.data();
    if (std::find(v, v + n, Missing) == v + n) {
        SeriesPoints points;
        points.X = {t, n};
        points.Y = {v, n};
        if (n > 0)
            std::tie(points.YMin, points.YMax) = ValueExtent(v, n);
        points.XStorage = std::move(cut);
        return points;
    }
    std::vector<double> xs;
    std::vector<float> ys;
    std::vector<std::size_t> gapBefore;
    ReserveForFill(xs, n);
    ReserveForFill(ys, n);
    for (std::size_t j = 0; j < n;) {
        const std::size_t start = j;
        while (j < n && v[j] != Missing)
            ++j;
        if (j > start) {
            if (!xs.empty())
                gapBefore.push_back(xs.size());
            xs.insert(xs.end(), t + start, t + j);
            ys.insert(ys.end(), v + start, v + j);
        }
        while (j < n && v[j] == Missing)
            ++j;
    }
    return OwnedSeriesPoints(std::move(xs), std::move(ys), std::move(gapBefore));
}

// The points of a channel, its times cut here or taken from `cut`, sorted by time when they go
// back in time.
SeriesPoints PointsInAnyOrder(const std::vector<float>& values, const std::vector<TDateTime>& times, std::size_t n,
                              const CutTimeline* cut) {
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
    }
    if (ordered)
        return OwnedSeriesPoints(std::move(xs), std::move(ys), std::move(gapBefore));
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

}  // namespace

SeriesPoints BuildSeriesPoints(const std::vector<float>& values, const std::vector<TDateTime>& times, int count,
                               ValueRange& range, std::shared_ptr<const CutTimeline> cut) {
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), values.size(), times.size()});
    SeriesPoints points = cut && cut->OrderedPrefix >= n ? OrderedPoints(values, n, std::move(cut))
                                                          : PointsInAnyOrder(values, times, n, cut.get());
    if (!points.Empty()) {
        range.Add(points.YMin);
        range.Add(points.YMax);
    }
    return points;
}

std::vector<SeriesPoints> BuildRecordingPoints(const CDevice& recording, std::size_t channels, ValueRange& range) {
    channels = std::min(channels, recording.Values.size());
    const std::vector<TDateTime> noTimes;
    auto timesOf = [&](std::size_t k) -> const std::vector<TDateTime>& {
        return k < recording.Times.size() ? recording.Times[k] : noTimes;
    };
    std::size_t values = 0;
    for (std::size_t k = 0; k < channels; ++k)
        values += recording.Values[k].size();
    const std::size_t workers = std::min(std::max<std::size_t>(channels, 1), ThreadsForValues(values));
    // Which channels have the times of the channel before, compared on several threads.
    std::vector<char> sameAsBefore(channels, 0);
    RunEach(workers, [&](std::size_t worker, const std::atomic<bool>&) {
        for (std::size_t k = worker + 1; k < channels; k += workers)
            sameAsBefore[k] = SameTimes(timesOf(k), timesOf(k - 1));
    });
    std::vector<std::shared_ptr<const CutTimeline>> cuts(channels);
    for (std::size_t k = 0; k < channels; ++k)
        cuts[k] = sameAsBefore[k] ? cuts[k - 1] : CutTimes(timesOf(k));
    std::vector<SeriesPoints> points(channels);
    RunEach(workers, [&](std::size_t worker, const std::atomic<bool>& failed) {
        ValueRange unused;
        for (std::size_t k = worker; k < channels && !failed; k += workers)
            points[k] = BuildSeriesPoints(recording.Values[k], timesOf(k), recording.SampleCounts[k], unused, cuts[k]);
    });
    for (const SeriesPoints& p : points)
        if (!p.Empty()) {
            range.Add(p.YMin);
            range.Add(p.YMax);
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
