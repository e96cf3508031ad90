#pragma once

#include "main/views/chart_series.h"
#include "main/views/forms/line_raster.h"

#include <qcustomplot.h>

#include <vector>

class SeriesLines;

// A line of a chart drawn straight from a series' points (times as TDateTime, values) without
// copying them into the chart. Of the points that fall into one pixel column of the (linear) time
// axis only the first, the lowest, the highest and the last are drawn: that covers the same pixels
// as drawing them all, so a replot costs little more than one look at each visible value. A gap
// before a point breaks the line. Without attached points it is a plain graph that draws its own
// data.
class SeriesGraph : public QCPGraph {
public:
    // The chart's key of a time t is (t - origin) * scale.
    SeriesGraph(QCPAxis* keyAxis, QCPAxis* valueAxis, double origin, double scale);

    // Draws these points from now on; the caller keeps them alive and unchanged while attached.
    // Null detaches them.
    void AttachPoints(const SeriesPoints* points) { points_ = points; }
    const SeriesPoints* Points() const { return points_; }
    // Works out its line together with the other graphs of `lines`, which must be alive whenever
    // the graph draws.
    void ShareLines(SeriesLines* lines) { lines_ = lines; }

    // Whether it draws attached points now, and the line through them for the axes as they are.
    bool DrawsPoints() const;
    QVector<QPointF> LinePoints() const;
    // Whether its line can be drawn with the other graphs' on several threads (aliased, with a
    // thin solid opaque pen).
    bool DrawsInParallel() const;

protected:
    void draw(QCPPainter* painter) override;

private:
    const SeriesPoints* points_ = nullptr;
    SeriesLines* lines_ = nullptr;
    double origin_;
    double scale_;
};

// The lines of the graphs of one chart, worked out together, on several threads when they hold
// many points, as soon as the first of them is drawn for a view; each graph then takes its own.
// A line is handed out once, and only for the view (axes, plot area, points) it was made for.
// When many points are drawn and every graph a drawing shows can, the first graph drawn works
// out and draws all the lines at once, a share of them per thread, and the others draw nothing.
class SeriesLines {
public:
    void Add(SeriesGraph* graph);
    QVector<QPointF> Take(const SeriesGraph& graph);
    // Whether `graph`'s line is drawn (or was, with the first graph of this drawing) with the
    // others' on several threads.
    bool DrawTogether(const SeriesGraph& graph, QCPPainter* painter);

private:
    // What a line depends on besides the points' values.
    struct View {
        QCPRange Keys, Values;
        QRect Area;
        const SeriesPoints* Points = nullptr;
        std::size_t Count = 0;
        bool operator==(const View&) const = default;
    };
    // The graph's place among graphs_ (their count when it is not one of them).
    std::size_t IndexOf(const SeriesGraph* graph) const;
    static View ViewOf(const SeriesGraph& graph);
    void MakeAll(std::size_t wanted);
    // The graphs a drawing that starts with graph `first` shows, in drawing order, when all of
    // them can be drawn together; nothing otherwise.
    std::vector<std::size_t> DrawnTogether(std::size_t first, const QCPPainter& painter) const;

    std::vector<SeriesGraph*> graphs_;
    std::vector<QVector<QPointF>> lines_;
    std::vector<View> views_;
    std::vector<char> ready_;
    std::vector<char> drawnTogether_;  // drawn with the first graph of the drawing under way
    LineRaster raster_;
};
