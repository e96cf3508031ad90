/*
 * Turns a channel's recorded values and times into the points a chart draws and the read-out
 * searches. BuildSeriesPoints first checks whether the times ever go back. If not, ScanValues
 * finds the first and last values, the runs of missing samples and the value range in one pass,
 * and the points view the caller's arrays. Otherwise the samples with values are copied, and
 * sorted when their drawn times go back. LowerBound, UpperBound, Number and MissingAt then search
 * those points by drawn time and through Breaks, while BuildRecordingPoints builds every channel
 * across workers.
 */
#include "main/views/chart_series.h"

#include "main/device/device.h"
#include "main/history/hst_layout.h"
#include "main/history/large_array.h"
#include "main/history/parallel_work.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Samples equal to this marker are missing: they are not drawn, break the line and never widen the
// range. The tests below compare with == exactly, so a NaN is never missing.
constexpr float Missing = hst::MissingValue;

#ifdef __SSE2__
// The lowest of four lows and the highest of four highs.
std::pair<float, float> Extent(__m128 lows, __m128 highs) {
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, lows);
    _mm_store_ps(h, highs);
    return {std::min(std::min(l[0], l[1]), std::min(l[2], l[3])), std::max(std::max(h[0], h[1]), std::max(h[2], h[3]))};
}
#endif

}  // namespace

// Needs n > 0, since v[0] seeds both ends before any loop runs. With SSE2 the first four values
// seed the lane-wise lows and highs and whole groups of four follow; the scalar loop takes what is
// left after the last whole group, or everything when n < 4.
std::pair<float, float> ValueExtent(const float* v, std::size_t n) {
    std::size_t j = 0;
    float low = v[0], high = v[0];
#ifdef __SSE2__
    if (n >= 4) {
        __m128 lows = _mm_loadu_ps(v), highs = lows;
        // j stops at the first index outside a whole group: for n = 10 the groups start at 0 and
        // 4, j ends at 8, and 8 and 9 go to the scalar loop.
        for (j = 4; j + 4 <= n; j += 4) {
            const __m128 four = _mm_loadu_ps(v + j);
            lows = _mm_min_ps(four, lows);  // as std::min(lows, four), ties keeping lows
            highs = _mm_max_ps(four, highs);
        }
        std::tie(low, high) = Extent(lows, highs);
    }
#endif
    for (; j < n; ++j) {
        low = std::min(low, v[j]);
        high = std::max(high, v[j]);
    }
    return {low, high};
}

// The vectors are moved into shared heap storage before the spans are taken, so Times and Y keep
// pointing at the same data when the returned SeriesPoints is moved or copied; TimesStorage and
// YStorage keep that storage alive with every copy.
SeriesPoints OwnedSeriesPoints(std::vector<double> times, std::vector<float> y, std::vector<std::size_t> gapBefore) {
    auto xs = std::make_shared<const std::vector<double>>(std::move(times));
    auto ys = std::make_shared<const std::vector<float>>(std::move(y));
    SeriesPoints points;
    points.Times = *xs;
    points.Y = *ys;
    // An empty y leaves YMin and YMax at 0, since ValueExtent must not see n == 0.
    if (!ys->empty())
        std::tie(points.YMin, points.YMax) = ValueExtent(ys->data(), ys->size());
    // The copies hold no missing samples, so each break has Begin == End == the index of the first
    // point after the gap, and Skipped 0; MissingAt never finds such a break and Number(i) stays
    // i.
    for (std::size_t i : gapBefore)
        points.Breaks.push_back({i, i, 0});
    points.TimesStorage = std::move(xs);
    points.YStorage = std::move(ys);
    return points;
}

namespace {

// Orders a raw time by the time it is drawn at (which never goes back where the raw times go on).
bool DrawnBefore(double raw, double t) { return CutToSecond(raw) < t; }
// Both comparators cut only the stored time, so the binary searches below run over raw Times but
// compare drawn times; DrawnBefore takes the argument order lower_bound passes, DrawnAfter that of
// upper_bound.
bool DrawnAfter(double t, double raw) { return t < CutToSecond(raw); }

}  // namespace

// The result counts from the start of Times, not from `from`, so it is directly an index. Example:
// drawn times [10, 11, 11, 12] with t = 11 give 1 here and 3 from UpperBound.
std::size_t SeriesPoints::LowerBound(double t, std::size_t from, std::size_t to) const {
    return static_cast<std::size_t>(std::lower_bound(Times.begin() + static_cast<std::ptrdiff_t>(from),
                                                     Times.begin() + static_cast<std::ptrdiff_t>(to), t, DrawnBefore) -
                                    Times.begin());
}

std::size_t SeriesPoints::UpperBound(double t, std::size_t from, std::size_t to) const {
    return static_cast<std::size_t>(std::upper_bound(Times.begin() + static_cast<std::ptrdiff_t>(from),
                                                     Times.begin() + static_cast<std::ptrdiff_t>(to), t, DrawnAfter) -
                                    Times.begin());
}

std::size_t SeriesPoints::Number(std::size_t i) const {
    // The last break ending at or before i holds the count of missing samples before i.
    const auto after = std::upper_bound(Breaks.begin(), Breaks.end(), i,
                                        [](std::size_t index, const Break& b) { return index < b.End; });
    // Skipped is a running total, so only the last break ending at or before i matters. Example:
    // with one break {Begin 3, End 5, Skipped 2}, Number(6) is 4, and Number(2) is 2 because no
    // break ends by 2.
    return after == Breaks.begin() ? i : i - std::prev(after)->Skipped;
}

const SeriesPoints::Break* SeriesPoints::MissingAt(std::size_t i) const {
    // Finds the last break starting at or before i; i is missing only if it also lies before that
    // break's End, so a break with Begin == End never holds i.
    const auto after = std::upper_bound(Breaks.begin(), Breaks.end(), i,
                                        [](std::size_t index, const Break& b) { return index < b.Begin; });
    if (after == Breaks.begin())
        return nullptr;
    const Break& b = *std::prev(after);
    return i < b.End ? &b : nullptr;
}

namespace {

// One pass over the values of a channel: where the values start and end (missing samples at
// either end are not drawn), the runs of missing samples between, and the range of the others.
// NaN values widen nothing.
struct ValueScan {
    // Raw indexes into the channel: [First, End) is the part drawn, and both are 0 when no sample
    // has a value.
    std::size_t First = 0, End = 0;
    std::vector<SeriesPoints::Break> Breaks;  // indexes from First
    // Starting at +infinity and -infinity leaves Low > High when no value is seen or every value
    // is NaN, since NaN comparisons never replace them; OrderedPoints tests for that.
    float Low = std::numeric_limits<float>::infinity();
    float High = -std::numeric_limits<float>::infinity();
};

ValueScan ScanValues(const float* v, std::size_t n) {
    ValueScan scan;
    // runStart is the first index of the open run of missing samples, NoRun when none is open;
    // skipped is the running count of missing samples between values.
    constexpr std::size_t NoRun = static_cast<std::size_t>(-1);
    std::size_t runStart = NoRun;
    std::size_t skipped = 0;
    bool started = false;
    auto step = [&](std::size_t i) {
        const float value = v[i];
        // A missing sample only opens a run; the run is measured when the next value closes it, so
        // a trailing run never becomes a break and marks End instead.
        if (value == Missing) {
            if (runStart == NoRun)
                runStart = i;
            return;
        }
        if (runStart != NoRun) {
            // A run after some value becomes a break carrying the running total; a run before the
            // first value only moves First. Example: [M, 1, M, M, 2, M] gives First 1, a break {2,
            // 4, 2} and End 5.
            if (started) {
                skipped += i - runStart;
                scan.Breaks.push_back({runStart, i, skipped});
            } else {
                scan.First = i;
            }
            runStart = NoRun;
        }
        started = true;
        scan.Low = value < scan.Low ? value : scan.Low;
        scan.High = value > scan.High ? value : scan.High;
    };
    std::size_t j = 0;
#ifdef __SSE2__
    // Groups of four: runs of groups with values only, or missing samples only, in tight loops;
    // a group holding both one value at a time.
    const __m128 missing = _mm_set1_ps(Missing);
    // Bit k of the mask is set when lane k equals Missing, so 0xF is a group of four missing
    // samples.
    auto missingLanes = [&](std::size_t at) { return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(v + at), missing)); };
    while (j + 4 <= n) {
        // Groups of values are taken in bulk only once a value has been seen and no run is open,
        // since then such a group would change nothing but Low and High in step; the first group
        // holding a missing sample leaves the loop.
        if (started && runStart == NoRun) {
            __m128 lows = _mm_set1_ps(scan.Low), highs = _mm_set1_ps(scan.High);
            for (; j + 4 <= n; j += 4) {
                const __m128 four = _mm_loadu_ps(v + j);
                if (_mm_movemask_ps(_mm_cmpeq_ps(four, missing)) != 0)
                    break;
                lows = _mm_min_ps(four, lows);  // a NaN lane keeps lows
                highs = _mm_max_ps(four, highs);
            }
            // Written back before step runs again, because step reads scan.Low and scan.High
            // directly.
            std::tie(scan.Low, scan.High) = Extent(lows, highs);
        } else if (runStart != NoRun) {
            // Whole groups of missing samples inside an open run are passed over; runStart keeps
            // the run's first index, so the break comes out as when taken one sample at a time.
            while (j + 4 <= n && missingLanes(j) == 0xF)
                j += 4;
        }
        if (j + 4 > n)
            break;
        // A mixed group, or one met before any value, goes through step sample by sample, which
        // keeps runStart and started exact for choosing the next path.
        for (const std::size_t end = j + 4; j < end; ++j)
            step(j);
    }
#endif
    for (; j < n; ++j)
        step(j);
    // A run still open at the end is trailing, so End stops at its first index; with no value at
    // all First and End are both 0 and the spans taken from them are empty.
    scan.End = !started ? 0 : runStart != NoRun ? runStart : n;
    if (!started)
        scan.First = 0;
    // Shifting the raw indexes by First makes them indexes into the subspans OrderedPoints takes:
    // {2, 4, 2} becomes {1, 3, 2}.
    for (SeriesPoints::Break& b : scan.Breaks) {
        b.Begin -= scan.First;
        b.End -= scan.First;
    }
    return scan;
}

// Whether times never go back.
bool InOrder(const double* t, std::size_t n) {
    std::size_t i = 0;
#ifdef __SSE2__
    // Each step compares two adjacent pairs, (t[i], t[i+1]) and (t[i+1], t[i+2]), so it needs
    // three values and moves by two. For n = 5 the steps at 0 and 2 check every pair up to index
    // 4, and the scalar loop then checks none.
    for (; i + 3 <= n; i += 2) {
        const __m128d now = _mm_loadu_pd(t + i), next = _mm_loadu_pd(t + i + 1);
        if (_mm_movemask_pd(_mm_cmplt_pd(next, now)) != 0)
            return false;
    }
#endif
    for (; i + 1 < n; ++i)
        if (t[i + 1] < t[i])
            return false;
    return true;
}

// The points of a channel whose times are in order, viewed in place from its first value to its
// last, its missing samples skipped.
SeriesPoints OrderedPoints(const std::vector<float>& values, const std::vector<TDateTime>& times, std::size_t n) {
    ValueScan scan = ScanValues(values.data(), n);
    SeriesPoints points;
    // These spans view the caller's vectors in place, so those vectors must outlive the points.
    points.Times = std::span<const double>(times).subspan(scan.First, scan.End - scan.First);
    points.Y = std::span<const float>(values).subspan(scan.First, scan.End - scan.First);
    points.Breaks = std::move(scan.Breaks);
    // Low > High means no value widened the range: either there are no points, and YMin and YMax
    // stay 0, or every value is NaN.
    if (scan.Low <= scan.High) {
        points.YMin = scan.Low;
        points.YMax = scan.High;
    } else if (!points.Empty()) {
        points.YMin = points.YMax = std::numeric_limits<float>::quiet_NaN();  // only NaN values: no range
    }
    return points;
}

// The points of a channel whose times go back somewhere, copied and sorted by the time they are
// drawn at when that goes back too.
SeriesPoints PointsInAnyOrder(const std::vector<float>& values, const std::vector<TDateTime>& times, std::size_t n) {
    std::vector<double> xs, drawnAt;
    std::vector<float> ys;
    std::vector<std::size_t> gapBefore;
    ReserveForFill(xs, n);
    ReserveForFill(drawnAt, n);
    ReserveForFill(ys, n);
    // gapPending is set only once a point has been copied, so leading missing samples add no
    // break; trailing ones leave it set with no later point to record it before.
    bool gapPending = false;
    bool ordered = true;
    for (std::size_t j = 0; j < n; ++j) {
        const float value = values[j];
        if (value == Missing) {
            gapPending = !xs.empty();
            continue;
        }
        // Order is judged by drawn time: raw times that go back within one cut second still count
        // as ordered, and those copies keep their gaps.
        const double drawn = CutToSecond(times[j]);
        if (!drawnAt.empty() && drawn < drawnAt.back())
            ordered = false;
        // The gap is recorded as the index the next copied point will take, the form gapBefore
        // expects.
        if (gapPending)
            gapBefore.push_back(xs.size());
        gapPending = false;
        drawnAt.push_back(drawn);
        xs.push_back(times[j]);
        ys.push_back(value);
    }
    if (ordered)
        return OwnedSeriesPoints(std::move(xs), std::move(ys), std::move(gapBefore));
    // A join of overlapping recordings goes back in time: keep the points sorted by time.
    std::vector<std::size_t> order(xs.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes lets x and y move together; stable_sort keeps samples drawn at the same time
    // in their recorded order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return drawnAt[a] < drawnAt[b]; });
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
                               ValueRange& range) {
    // A negative count becomes 0, and n never passes the end of either array.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), values.size(), times.size()});
    SeriesPoints points =
        InOrder(times.data(), n) ? OrderedPoints(values, times, n) : PointsInAnyOrder(values, times, n);
    // Empty points carry YMin = YMax = 0, which must not widen the range; NaN ends are passed in
    // but ignored by Add's comparisons.
    if (!points.Empty()) {
        range.Add(points.YMin);
        range.Add(points.YMax);
    }
    return points;
}

std::vector<SeriesPoints> BuildRecordingPoints(const CDevice& recording, std::size_t channels, ValueRange& range) {
    // Channels beyond Values are dropped; a channel without a times vector gets noTimes, so its n
    // is 0 and its points are empty.
    channels = std::min(channels, recording.Values.size());
    const std::vector<TDateTime> noTimes;
    auto timesOf = [&](std::size_t k) -> const std::vector<TDateTime>& {
        return k < recording.Times.size() ? recording.Times[k] : noTimes;
    };
    std::size_t values = 0;
    for (std::size_t k = 0; k < channels; ++k)
        values += recording.Values[k].size();
    const std::size_t workers = std::min(std::max<std::size_t>(channels, 1), ThreadsForValues(values));
    std::vector<SeriesPoints> points(channels);
    // Worker w builds channels w, w + workers, w + 2 × workers and so on, so each slot of points
    // has one writer; each keeps its own ValueRange so no range is shared, and it stops before its
    // next channel once failed is set.
    RunEach(workers, [&](std::size_t worker, const std::atomic<bool>& failed) {
        ValueRange unused;
        for (std::size_t k = worker; k < channels && !failed; k += workers)
            points[k] = BuildSeriesPoints(recording.Values[k], timesOf(k), recording.SampleCounts[k], unused);
    });
    // The shared range is widened only here, outside the workers, in channel order.
    for (const SeriesPoints& p : points)
        if (!p.Empty()) {
            range.Add(p.YMin);
            range.Add(p.YMax);
        }
    return points;
}

// Example: a range 0 to 10 gives bottom -1 and top 11; a flat range at 5 gives 3 and 7; a range
// never widened, 9999 and -1999, gives bottom 11198.8 above top -3198.8.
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
    // Indexes 11 through 19: begin() + 20 is the exclusive end.
    return std::any_of(counts.begin() + 11, counts.begin() + 20, [](int32_t c) { return c != 0; });
}

int ChooseReferenceSeries(const std::vector<bool>& shown, const std::vector<int16_t>& multipliers, int limit) {
    const int n = std::min<int>(limit, static_cast<int>(shown.size()));
    // The candidate first becomes the highest shown index below n, and the ascending pass replaces
    // it only with a strictly smaller multiplier. So multipliers [3, 1, 1, 2], all shown, give 1,
    // while [1, 3, 1] give 2. A negative limit leaves n negative, so the result is 0.
    int candidate = -1;
    for (int i = n - 1; i >= 0 && candidate < 0; --i)
        if (shown[static_cast<std::size_t>(i)])
            candidate = i;
    if (candidate < 0)
        return 0;
    // A series without a multiplier entry counts as 0.
    auto multiplier = [&](int i) { return i < static_cast<int>(multipliers.size()) ? multipliers[static_cast<std::size_t>(i)] : 0; };
    for (int i = 0; i < n; ++i)
        if (shown[static_cast<std::size_t>(i)] && multiplier(i) < multiplier(candidate))
            candidate = i;
    return candidate;
}
