// A line drawn from its points in place, one look per value and pixel column, paints the pixels
// that drawing every point paints, but for the odd pixel where a steep stroke steps from one pixel
// column to the next at another height.

#include "main/history/parallel_work.h"
#include "main/views/chart_series.h"
#include "main/views/forms/file_chart_plot.h"

#include <QImage>

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr double T0 = 45361.5;
constexpr double Second = 1.0 / 86400.0;

// A noisy channel of `n` samples a second apart, with runs of missing samples, raised by `offset`;
// viewing its missing samples in place, or copied without them.
SeriesPoints NoisyPoints(int n, float offset = 0, bool inPlace = true) {
    auto values = std::make_shared<std::vector<float>>();
    auto times = std::make_shared<std::vector<TDateTime>>();
    std::vector<TDateTime> drawnTimes;
    std::vector<float> drawnValues;
    std::vector<std::size_t> gapBefore;
    for (int j = 0; j < n; ++j) {
        const bool missing = j % 7001 > 6900 || j == 3;
        times->push_back(T0 + j * Second);
        values->push_back(missing ? -9999.0f
                                  : static_cast<float>(std::sin(j * 0.37) * 40 + (j * 7919 % 13) + j * 0.001) + offset);
        if (missing)
            continue;
        if (j > 0 && (*values)[static_cast<std::size_t>(j) - 1] == -9999.0f)
            gapBefore.push_back(drawnTimes.size());
        drawnTimes.push_back(times->back());
        drawnValues.push_back(values->back());
    }
    if (!inPlace)
        return OwnedSeriesPoints(drawnTimes, drawnValues, gapBefore);
    ValueRange range;
    SeriesPoints points = BuildSeriesPoints(*values, *times, n, range);
    points.TimesStorage = std::move(times);  // the points view the arrays
    points.YStorage = std::move(values);
    return points;
}

QImage Drawn(FileChartPlot& chart, const ChartAxes& axes) {
    chart.SetAxes(axes);
    return chart.Plot()->toPixmap(900, 500).toImage();
}

int DifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

TEST(SeriesGraph, PaintsWhatDrawingEveryPointPaints) {
    const SeriesPoints points = NoisyPoints(60000, 0, false);
    const SeriesPoints pointsInPlace = NoisyPoints(60000);
    ASSERT_GT(pointsInPlace.Size(), points.Size());
    FileChartPlot copied(1), inPlace(1), everyPoint(1);
    copied.AttachSeriesPoints(0, &points);
    inPlace.AttachSeriesPoints(0, &pointsInPlace);
    everyPoint.SetSeriesPoints(0, pointsInPlace);
    everyPoint.Plot()->graph(0)->setAdaptiveSampling(false);
    const double first = points.FirstTime(), last = points.LastTime();
    // Where many points share a pixel column a steep stroke may step to the next column at
    // another height than the full line's strokes do; elsewhere every pixel agrees. Missing
    // samples kept in place draw as left out.
    const struct {
        ChartAxes axes;
        int oddPixels;
    } views[] = {
        {{{first, last}, {-60, 110}}, 150},                                   // ~70 points a column
        {{{first + 1000 * Second, first + 9000 * Second}, {-60, 110}}, 150},  // cut at both ends, a gap
        {{{first + 20850 * Second, first + 21150 * Second}, {-30, 30}}, 10},  // 3 pixels a point, a gap
        {{{first + 6950 * Second, first + 6990 * Second}, {-60, 110}}, 0},    // inside a gap
        {{{first - 50 * Second, first + 40 * Second}, {-60, 110}}, 0},        // before the first point
        {{{first + 100.5 * Second, first + 120.5 * Second}, {-60, 110}}, 0},  // 45 pixels a point, cut mid-stroke
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.axes.Bottom.Min);
        const QImage a = Drawn(inPlace, view.axes), b = Drawn(everyPoint, view.axes);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_LE(DifferentPixels(a, b), view.oddPixels);
        EXPECT_EQ(DifferentPixels(a, Drawn(copied, view.axes)), 0);
    }
}

// The lines of a chart's graphs are worked out together for a view: a chart drawn again after its
// axes or its shown series changed paints what a chart drawn for the first time paints.
TEST(SeriesGraph, ADrawingAfterChangesPaintsAsAFirstOne) {
    const SeriesPoints points[] = {NoisyPoints(60000), NoisyPoints(30000, 50), NoisyPoints(45000, -40)};
    auto attach = [&](FileChartPlot& chart, const std::vector<bool>& shown) {
        for (int k = 0; k < 3; ++k) {
            chart.AttachSeriesPoints(k, &points[k]);
            chart.SetSeriesShown(k, shown[static_cast<std::size_t>(k)]);
        }
    };
    const double first = points[0].FirstTime();
    const ChartAxes whole{{first, points[0].LastTime()}, {-100, 160}};
    const ChartAxes part{{first + 20000 * Second, first + 35000 * Second}, {-60, 110}};
    const struct {
        ChartAxes axes;
        std::vector<bool> shown;
    } steps[] = {{whole, {true, true, true}}, {whole, {true, false, true}}, {whole, {true, false, true}},
                 {part, {true, true, true}},  {part, {true, true, true}},   {whole, {false, false, true}}};
    FileChartPlot chart(3);
    for (const auto& step : steps) {
        attach(chart, step.shown);
        FileChartPlot fresh(3);
        attach(fresh, step.shown);
        EXPECT_EQ(DifferentPixels(Drawn(chart, step.axes), Drawn(fresh, step.axes)), 0);
    }
}

// The lines of a chart drawn on several threads paint what drawing them one by one paints.
TEST(SeriesGraph, LinesDrawnOnSeveralThreadsPaintAsDrawnOneByOne) {
    const SeriesPoints points[] = {NoisyPoints(60000), NoisyPoints(30000, 50), NoisyPoints(45000, -40)};
    const double first = points[0].FirstTime();
    const ChartAxes whole{{first, points[0].LastTime()}, {-100, 160}};
    const struct {
        const char* what;
        ChartAxes axes;
        std::function<void(FileChartPlot&)> change;
    } views[] = {
        {"crossing lines with gaps", whole, [](FileChartPlot&) {}},
        {"zoomed, lines leave the plot", {{first + 6800 * Second, first + 7300 * Second}, {-20, 20}}, {}},
        {"lines far off the window", {{first + 20000 * Second, first + 35000 * Second}, {-1, 1}}, {}},
        {"few points, long strokes", {{first + 100.5 * Second, first + 160.5 * Second}, {-60, 110}}, {}},
        {"a hidden line", whole, [](FileChartPlot& chart) { chart.SetSeriesShown(1, false); }},
        {"a pen colour changed", whole, [](FileChartPlot& chart) { chart.SetSeriesColour(0, 0x00FF8000); }},
        {"a dotted pen", whole, [](FileChartPlot& chart) { chart.SetSeriesPen(2, 0x000000FF, 1, true); }},
        {"a wide pen", whole, [](FileChartPlot& chart) { chart.SetSeriesPen(2, 0x000000FF, 2, false); }},
        {"a plain graph between the lines", whole,
         [&](FileChartPlot& chart) {
             chart.SetSeriesPen(2, 0x000000FF, 1, false);
             chart.SetSeriesShown(1, true);
             chart.SetSeriesPoints(1, points[1]);
         }},
    };
    FileChartPlot chart(3);
    const std::uint32_t colours[] = {0x000000FF, 0x0000A000, 0x00FF0000};
    for (int k = 0; k < 3; ++k) {
        chart.AttachSeriesPoints(k, &points[k]);
        chart.SetSeriesColour(k, colours[k]);
    }
    for (const auto& view : views) {
        SCOPED_TRACE(view.what);
        if (view.change)
            view.change(chart);
        QImage oneByOne;
        {
            const ScopedThreadCount threads(1);
            oneByOne = Drawn(chart, view.axes);
        }
        for (std::size_t count : {2, 3}) {
            const ScopedThreadCount threads(count);
            EXPECT_EQ(DifferentPixels(Drawn(chart, view.axes), oneByOne), 0) << count << " threads";
        }
    }
}

TEST(SeriesGraph, DrawsNothingForAnEmptySeriesAndItsOwnDataOnceDetached) {
    const SeriesPoints none;
    const SeriesPoints some = NoisyPoints(500);
    FileChartPlot attached(1), plain(1);
    attached.AttachSeriesPoints(0, &none);
    const ChartAxes axes{{some.FirstTime(), some.LastTime()}, {-60, 110}};
    EXPECT_EQ(DifferentPixels(Drawn(attached, axes), Drawn(plain, axes)), 0);
    attached.SetSeriesPoints(0, some);  // copies and detaches
    plain.SetSeriesPoints(0, some);
    EXPECT_EQ(DifferentPixels(Drawn(attached, axes), Drawn(plain, axes)), 0);
}

}  // namespace
