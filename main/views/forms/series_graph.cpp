#include "main/views/forms/series_graph.h"

#include "main/history/parallel_work.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Line points per thread when the lines are drawn on several threads.
constexpr std::size_t LinePointsPerThread = 8192;

// The first index in [from, end) whose time is at or past `edge` (end when none is), times being
// ordered. Looked for first where `hint` puts it (the length of the run before, as neighbouring
// pixel columns hold about as many points), then stepping back or searching on in steps that
// double, so a run costs a few looks near its end rather than a pass over its times.
std::size_t EndOfRun(const SeriesPoints& p, std::size_t from, std::size_t end, double edge, std::size_t hint) {
    std::size_t low = std::min(end, from + hint);
    if (low > from && p.Time(low - 1) >= edge) {
        while (low > from && p.Time(low - 1) >= edge)
            --low;
        return low;
    }
    for (std::size_t step = 1; low < end && p.Time(low) < edge; step *= 2) {
        const std::size_t next = std::min(end, low + step);
        if (next == end || p.Time(next) >= edge)
            return p.LowerBound(edge, low + 1, next);
        low = next;
    }
    return low;
}

}  // namespace

SeriesGraph::SeriesGraph(QCPAxis* keyAxis, QCPAxis* valueAxis, double origin, double scale)
    : QCPGraph(keyAxis, valueAxis), origin_(origin), scale_(scale) {}

void SeriesGraph::draw(QCPPainter* painter) {
    if (!points_) {
        QCPGraph::draw(painter);
        return;
    }
    if (!DrawsPoints() || (lines_ && lines_->DrawTogether(*this, painter)))
        return;
    const QVector<QPointF> lines = lines_ ? lines_->Take(*this) : LinePoints();
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    drawLinePlot(painter, lines);
}

bool SeriesGraph::DrawsPoints() const {
    return points_ && mKeyAxis && mValueAxis && !points_->Empty() && mLineStyle != lsNone &&
           mKeyAxis->range().size() > 0;
}

bool SeriesGraph::DrawsInParallel() const {
    const auto plottables = QCP::aePlottables;
    const bool aliased = mParentPlot->notAntialiasedElements().testFlag(plottables) ||
                         (!mParentPlot->antialiasedElements().testFlag(plottables) && !antialiased());
    return DrawsPoints() && aliased && LineRaster::Suits(pen()) &&
           !mParentPlot->plottingHints().testFlag(QCP::phFastPolylines);
}

QVector<QPointF> SeriesGraph::LinePoints() const {
    const SeriesPoints& p = *points_;
    const std::span<const float> y = p.Y;
    const std::vector<SeriesPoints::Break>& gaps = points_->Breaks;
    QCPAxis* keyAxis = mKeyAxis.data();
    QCPAxis* valueAxis = mValueAxis.data();
    const QCPRange range = keyAxis->range();

    // The visible points and one more at each end, towards which the line leaves the plot.
    const double xLow = range.lower / scale_ + origin_;
    const double xHigh = range.upper / scale_ + origin_;
    std::size_t begin = p.LowerBound(xLow);
    std::size_t end = p.UpperBound(xHigh);
    begin = begin > 0 ? begin - 1 : 0;
    end = std::min(end + 1, p.Size());
    // Missing samples give way to the drawn points beside them.
    if (const SeriesPoints::Break* gap = points_->MissingAt(begin))
        begin = gap->Begin - 1;
    if (const SeriesPoints::Break* gap = points_->MissingAt(end - 1))
        end = gap->End + 1;

    // Pixels along the time axis, which is linear in the time.
    const double p0 = keyAxis->coordToPixel(range.lower);
    const double perTime = (keyAxis->coordToPixel(range.upper) - p0) / (xHigh - xLow);
    auto pixel = [&](std::size_t i) { return p0 + (p.Time(i) - xLow) * perTime; };
    const bool horizontal = keyAxis->orientation() == Qt::Horizontal;
    QVector<QPointF> lines;
    lines.reserve(static_cast<qsizetype>(
        std::min<std::size_t>(end - begin, 4 * static_cast<std::size_t>(std::abs(keyAxis->axisRect()->width())) + 64)));
    auto add = [&](double k, float value) {
        const double v = valueAxis->coordToPixel(value);
        lines.append(horizontal ? QPointF(k, v) : QPointF(v, k));
    };

    // Column by column: the points up to the column's far edge (or to the next gap), of which the
    // first, the lowest, the highest and the last are drawn.
    auto gap = std::upper_bound(gaps.begin(), gaps.end(), begin,
                                [](std::size_t i, const SeriesPoints::Break& b) { return i < b.End; });
    std::size_t run = 0;
    for (std::size_t i = begin; i < end;) {
        if (gap != gaps.end() && gap->Begin == i) {
            lines.append(QPointF(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()));
            i = gap->End;
            ++gap;
            continue;
        }
        const double firstPixel = pixel(i);
        const double column = std::floor(firstPixel);
        const double edge = xLow + ((perTime > 0 ? column + 1 : column) - p0) / perTime;
        std::size_t stop = EndOfRun(p, i + 1, end, edge, run);
        if (gap != gaps.end() && gap->Begin < stop)
            stop = gap->Begin;
        const std::size_t last = stop - 1;
        const double lastPixel = last == i ? firstPixel : pixel(last);
        add(firstPixel, y[i]);
        if (stop - i > 2) {
            // The column's span of values, drawn as one stroke between its first and last point.
            const auto [low, high] = ValueExtent(y.data() + i, stop - i);
            add(firstPixel, low);
            add(lastPixel, high);
        }
        if (last != i)
            add(lastPixel, y[last]);
        run = std::max<std::size_t>(stop - i, 1) - 1;
        i = stop;
    }
    return lines;
}

void SeriesLines::Add(SeriesGraph* graph) {
    graphs_.push_back(graph);
    lines_.emplace_back();
    views_.emplace_back();
    ready_.push_back(0);
    drawnTogether_.push_back(0);
}

std::size_t SeriesLines::IndexOf(const SeriesGraph* graph) const {
    return static_cast<std::size_t>(std::find(graphs_.begin(), graphs_.end(), graph) - graphs_.begin());
}

SeriesLines::View SeriesLines::ViewOf(const SeriesGraph& graph) {
    const SeriesPoints* points = graph.Points();
    return {graph.keyAxis()->range(), graph.valueAxis()->range(), graph.keyAxis()->axisRect()->rect(), points,
            points ? points->Size() : 0};
}

void SeriesLines::MakeAll(std::size_t wanted) {
    // The graphs this drawing shows; the one asked for in any case.
    std::vector<std::size_t> drawn;
    std::size_t points = 0;
    for (std::size_t i = 0; i < graphs_.size(); ++i)
        if (i == wanted || (graphs_[i]->realVisibility() && graphs_[i]->DrawsPoints())) {
            drawn.push_back(i);
            points += graphs_[i]->Points()->Size();
        }
    const std::size_t workers = std::min(drawn.size(), ThreadsForValues(points));
    RunEach(workers, [&](std::size_t worker, const std::atomic<bool>&) {
        for (std::size_t d = worker; d < drawn.size(); d += workers)
            lines_[drawn[d]] = graphs_[drawn[d]]->LinePoints();
    });
    for (std::size_t i : drawn) {
        views_[i] = ViewOf(*graphs_[i]);
        ready_[i] = 1;
    }
}

QVector<QPointF> SeriesLines::Take(const SeriesGraph& graph) {
    const auto at = IndexOf(&graph);
    if (at == graphs_.size())
        return graph.LinePoints();
    if (!ready_[at] || !(views_[at] == ViewOf(graph)))
        MakeAll(at);
    ready_[at] = 0;
    return std::move(lines_[at]);
}

std::vector<std::size_t> SeriesLines::DrawnTogether(std::size_t first, const QCPPainter& painter) const {
    const SeriesGraph& start = *graphs_[first];
    if (!LineRaster::Suits(painter) || painter.modes().testFlag(QCPPainter::pmVectorized) ||
        painter.modes().testFlag(QCPPainter::pmNonCosmetic) || !start.layer())
        return {};
    // What the layer draws from `start` on must be these graphs' lines, on the same axes (so with
    // the same clip), and no line of theirs may come before.
    std::vector<std::size_t> drawn;
    bool started = false;
    for (QCPLayerable* child : start.layer()->children()) {
        started = started || child == &start;
        if (!child->realVisibility())
            continue;
        const auto* graph = dynamic_cast<const SeriesGraph*>(child);
        const auto at = IndexOf(graph);
        const bool line = at < graphs_.size() && graph->DrawsPoints();
        if (!started) {
            if (line)
                return {};
            continue;
        }
        // Graphs that draw nothing may come between; a plain one with data of its own may not.
        if (at == graphs_.size() || (!graph->Points() && !graph->data()->isEmpty()))
            return {};
        if (!line)
            continue;
        if (!graph->DrawsInParallel() || graph->keyAxis() != start.keyAxis() ||
            graph->valueAxis() != start.valueAxis())
            return {};
        drawn.push_back(at);
    }
    return drawn;
}

bool SeriesLines::DrawTogether(const SeriesGraph& graph, QCPPainter* painter) {
    const auto at = IndexOf(&graph);
    if (at == graphs_.size())
        return false;
    if (drawnTogether_[at]) {
        drawnTogether_[at] = 0;
        return true;
    }
    const std::vector<std::size_t> drawn = DrawnTogether(at, *painter);
    // Threads for the points looked at and for the line points drawn (at most four a pixel column).
    std::size_t points = 0, linePoints = 0;
    const auto columns = static_cast<std::size_t>(std::abs(graph.keyAxis()->axisRect()->width()));
    for (std::size_t k : drawn) {
        const std::size_t count = graphs_[k]->Points()->Size();
        points += count;
        linePoints += std::min(count, 4 * columns);
    }
    const std::size_t workers = std::min(
        drawn.size(), std::max(ThreadsForValues(points), WorkerThreads(linePoints, LinePointsPerThread)));
    if (workers < 2)
        return false;
    std::vector<QVector<QPointF>> lines(drawn.size());
    std::vector<LineRaster::Line> shown;
    for (std::size_t j = 0; j < drawn.size(); ++j) {
        shown.push_back({&lines[j], graphs_[drawn[j]]->pen()});
        ready_[drawn[j]] = 0;
    }
    raster_.Draw(*painter, shown, workers, [&](std::size_t j) { lines[j] = graphs_[drawn[j]]->LinePoints(); });
    std::fill(drawnTogether_.begin(), drawnTogether_.end(), 0);
    for (std::size_t k : drawn)
        drawnTogether_[k] = k != at;
    return true;
}
