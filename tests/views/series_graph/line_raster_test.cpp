// Lines drawn on several threads, a share of them each, paint the pixels drawing them one after
// another paints: where they cross, where they leave the device, over breaks, with sub-pixel steps.

#include "main/views/forms/line_raster.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr int Width = 300;
constexpr int Height = 200;
// NaN points mark the breaks in a line, as DrawOneByOne treats them.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A line across the device and past its ends: steps of 0 to `step` pixels to the right, jumps up
// and down (some far off the device) or, with a `band`, moves within the rows band +- 12 only,
// sub-pixel wobbles, breaks and lone points between breaks.
QVector<QPointF> RandomLine(unsigned seed, double step, double band = 0) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    QVector<QPointF> line;
    double y = band > 0 ? band : Height / 2.0;
    // About one step in five has zero length, so points repeat an x. The line starts 30 to 40
    // pixels left of the device and runs to 40 pixels past its right edge.
    for (double x = -40 + 10 * unit(random); x < Width + 40; x += step * unit(random) * (unit(random) < 0.2 ? 0 : 1)) {
        const double kind = unit(random);
        // About 2% of points are breaks.
        if (kind < 0.02) {
            line.append({NaN, NaN});
            continue;
        }
        // Jumps far above or below the device happen only without a band, for about 3% of points.
        // With a band, those points take the sub-pixel wobble instead.
        if (kind < 0.05 && band == 0)
            y = unit(random) < 0.5 ? -500 * unit(random) : Height + 500 * unit(random);
        else if (kind < 0.5)
            y += (unit(random) - 0.5) * 0.9;
        else
            y = band > 0 ? std::clamp(y + (unit(random) - 0.5) * 10, band - 12, band + 12)
                         : std::clamp(y + (unit(random) - 0.5) * 60, -5.0, Height + 5.0);
        line.append({x, y});
    }
    return line;
}

// As QCustomPlot draws a line: each run between breaks a polyline, with the pen made cosmetic.
void DrawOneByOne(QPainter& painter, const std::vector<LineRaster::Line>& lines) {
    for (const LineRaster::Line& line : lines) {
        QPen pen = line.Pen;
        // A width of 0 makes the pen cosmetic in Qt: one pixel wide whatever the transform.
        pen.setWidth(0);
        painter.setPen(pen);
        const QVector<QPointF>& p = *line.Points;
        qsizetype start = 0;
        // The loop runs to p.size() inclusive so that the last run is drawn too. A break at i ends
        // the run before it, and breaks side by side give empty polylines.
        for (qsizetype i = 0; i <= p.size(); ++i)
            if (i == p.size() || std::isnan(p[i].x()) || std::isnan(p[i].y())) {
                painter.drawPolyline(p.constData() + start, static_cast<int>(i - start));
                start = i + 1;
            }
    }
}

QImage Drawn(const std::vector<LineRaster::Line>& lines, const QRect& clip, std::size_t workers,
             QImage::Format format) {
    QImage image(Width, Height, format);
    image.fill(QColor(250, 250, 240));
    QPainter painter(&image);
    painter.setClipRect(clip);
    if (workers == 0) {
        DrawOneByOne(painter, lines);
    } else {
        // Each threaded drawing first checks that the painter suits LineRaster.
        EXPECT_TRUE(LineRaster::Suits(painter));
        LineRaster raster;
        raster.Draw(painter, lines, workers);
    }
    return image;
}

TEST(LineRaster, PaintsWhatDrawingTheLinesOneByOnePaints) {
    // The second clip cuts inside the device, so lines are checked where they leave the clip as
    // well as where they leave the device.
    const QRect clips[] = {{0, 0, Width, Height}, {37, 21, 211, 150}};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const QVector<QPointF> dense = RandomLine(seed, 0.6), sparse = RandomLine(seed + 100, 25),
                               medium = RandomLine(seed + 200, 3), again = RandomLine(seed + 300, 0.6),
                               low = RandomLine(seed + 400, 0.6, 170), high = RandomLine(seed + 500, 2, 30);
        const std::vector<LineRaster::Line> lines = {
            {&dense, QPen(QColor(200, 0, 0))}, {&sparse, QPen(QColor(0, 0, 255), 0)}, {&medium, QPen(Qt::black)},
            {&again, QPen(QColor(0, 160, 0))}, {&dense, QPen(QColor(255, 255, 0))},  {&low, QPen(QColor(0, 80, 80))},
            {&high, QPen(QColor(90, 0, 90))}};
        // Two lines kept to their own row bands, 170 +- 12 and 30 +- 12, are also drawn without
        // the others.
        const std::vector<LineRaster::Line> banded = {{&low, QPen(Qt::red)}, {&high, QPen(Qt::blue)}};
        for (const QRect& clip : clips)
            for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                // Every thread count from 2 to 7 must match drawing the lines one by one.
                for (std::size_t workers = 2; workers <= 7; ++workers) {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << ", clip left " << clip.left() << ", "
                                                    << workers << " threads");
                    EXPECT_EQ(Drawn(lines, clip, workers, format), Drawn(lines, clip, 0, format));
                    EXPECT_EQ(Drawn(banded, clip, workers, format), Drawn(banded, clip, 0, format));
                }
            }
    }
}

TEST(LineRaster, SuitsThinSolidOpaquePensOnAPlainRasterPainter) {
    // Solid, fully opaque pens of width 0 or 1 suit. Width 2, a dash style or alpha below 255 each
    // do not.
    EXPECT_TRUE(LineRaster::Suits(QPen(Qt::red)));
    EXPECT_TRUE(LineRaster::Suits(QPen(Qt::red, 0)));
    EXPECT_FALSE(LineRaster::Suits(QPen(Qt::red, 2)));
    EXPECT_FALSE(LineRaster::Suits(QPen(Qt::red, 1, Qt::DotLine)));
    EXPECT_FALSE(LineRaster::Suits(QPen(QColor(255, 0, 0, 128))));

    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A plain painter on an image suits. Antialiasing, a sub-pixel translation or an opacity below
    // 1 each make it unsuitable, and the first two are undone before the next check.
    EXPECT_TRUE(LineRaster::Suits(painter));
    painter.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(LineRaster::Suits(painter));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(0.5, 0);
    EXPECT_FALSE(LineRaster::Suits(painter));
    painter.resetTransform();
    painter.setOpacity(0.5);
    EXPECT_FALSE(LineRaster::Suits(painter));
}

}  // namespace
