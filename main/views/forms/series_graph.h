#pragma once

#include "main/views/chart_series.h"

#include <qcustomplot.h>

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

protected:
    void draw(QCPPainter* painter) override;

private:
    QVector<QPointF> LinePoints() const;

    const SeriesPoints* points_ = nullptr;
    double origin_;
    double scale_;
};
