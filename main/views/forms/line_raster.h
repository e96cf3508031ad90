#pragma once

#include <QImage>
#include <QPen>
#include <QPointF>
#include <QVector>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class QPainter;

// Polylines drawn on several threads at once, each thread drawing its share of them (in their
// order): the calling thread the first share straight onto the device, each other thread on an
// image of its own; then those images merged in the threads' order and put onto the device in one
// go. With a thin solid opaque pen, aliased, a line sets the same pixels on an
// image of the device's size with the painter's clip as on the device, whatever lies under them,
// and the last line drawn over a pixel gives its colour: so the merged image paints the pixels
// drawing the lines straight onto the device one after another paints. Only the rows a thread's
// lines reach are cleared and merged. The images are kept between drawings.
class LineRaster {
public:
    struct Line {
        const QVector<QPointF>* Points;  // NaN points (and infinite y) break the line
        QPen Pen;
    };

    // Whether a line drawn with this pen (made cosmetic, as QCustomPlot draws a 1-pixel pen) and
    // this painter gives the same pixels on the threads' images.
    static bool Suits(const QPen& pen);
    static bool Suits(const QPainter& painter);

    // Draws the lines in their order with their pens made cosmetic, each run between breaks one
    // polyline, on `workers` threads. `prepare(k)`, when given, makes line k's points on the
    // thread that draws it, just before it does.
    void Draw(QPainter& painter, std::span<const Line> lines, std::size_t workers,
              const std::function<void(std::size_t)>& prepare = {});

private:
    // One per thread but the calling one, the device's size; the first one merged into.
    std::vector<QImage> images_;
};
