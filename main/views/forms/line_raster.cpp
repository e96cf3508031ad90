/*
 * Rasterises many polylines at once on several threads, then merges the results so the pixels
 * match drawing the lines one after another. Draw splits the lines into contiguous shares with
 * Share: worker 0 draws straight through the caller's painter, and each other worker draws on a
 * reused image whose reached rows it cleared first. A second parallel pass folds images 1 onward
 * into image 0 band by band, with later images winning wherever they set a pixel. The union of
 * reached rows is then painted onto the device once. The two Suits overloads decide when the pen
 * and painter allow this.
 */
#include "main/views/forms/line_raster.h"

#include "main/history/parallel_work.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Where QCustomPlot breaks a line.
bool Breaks(const QPointF& p) { return std::isnan(p.x()) || std::isnan(p.y()) || std::isinf(p.y()); }

// As QCustomPlot draws a line: each run between breaks one polyline, a 1-pixel pen made cosmetic.
void DrawLine(QPainter& painter, const LineRaster::Line& line) {
    // A width of 0 makes the pen cosmetic: one pixel wide whatever the painter's transform.
    QPen pen = line.Pen;
    pen.setWidth(0);
    painter.setPen(pen);
    const QPointF* p = line.Points->constData();
    const auto n = line.Points->size();
    qsizetype start = 0;
    // Running on to i == n flushes the last run; consecutive breaks leave empty runs, which the i
    // > start test skips.
    for (qsizetype i = 0; i <= n; ++i)
        if (i == n || Breaks(p[i])) {
            if (i > start)
                painter.drawPolyline(p + start, static_cast<int>(i - start));
            start = i + 1;
        }
}

// The part [begin, end) of `count` shared among `parts`.
std::size_t Share(std::size_t count, std::size_t part, std::size_t parts) { return count * part / parts; }

// The pixels of `over` that are set (not transparent) copied onto `merged`.
void Overlay(quint32* merged, const quint32* over, int width) {
    // Unset pixels are 0 (the images are cleared with zero bytes), and any nonzero pixel wins over
    // what lies under it.
    int x = 0;
#if defined(__SSE2__)
    const __m128i none = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4) {
        const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + x));
        // Works four pixels at a time: a block with none set is skipped; otherwise the result is
        // top | (unset & under), which keeps top where it is set and under elsewhere.
        const __m128i unset = _mm_cmpeq_epi32(top, none);
        if (_mm_movemask_epi8(unset) == 0xFFFF)
            continue;
        auto* at = reinterpret_cast<__m128i*>(merged + x);
        const __m128i under = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_or_si128(top, _mm_and_si128(unset, under)));
    }
#endif
    // Handles the 0 to 3 pixels left over, or every pixel when SSE2 is not available.
    for (; x < width; ++x)
        merged[x] = over[x] != 0 ? over[x] : merged[x];
}

// A range of pixel rows, empty when Top > Bottom.
struct Rows {
    // These defaults make an empty range, and Add with an empty range leaves the other range
    // unchanged.
    int Top = std::numeric_limits<int>::max();
    int Bottom = std::numeric_limits<int>::min();

    bool Empty() const { return Top > Bottom; }
    bool Holds(int y) const { return y >= Top && y <= Bottom; }
    void Add(const Rows& other) {
        Top = std::min(Top, other.Top);
        Bottom = std::max(Bottom, other.Bottom);
    }
};

// The rows of `area` a line may set pixels in: those its points span, and a pixel more each way
// for the ends of its strokes.
Rows RowsReached(const QVector<QPointF>& points, const QRect& area) {
    // low and high start at +inf and -inf, so a line with no drawable point keeps low > high and
    // reaches no row.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const QPointF& p : points)
        if (!Breaks(p)) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    if (low > high)
        return {};
    // Two pixels of margin on each side, clamped to the area: points with y from 10.3 to 20.6 in
    // an area spanning rows 0 to 99 give rows 8 to 23.
    const double top = std::max<double>(area.top(), std::floor(low) - 2);
    const double bottom = std::min<double>(area.bottom(), std::ceil(high) + 2);
    // A line lying wholly above or below the area gives top > bottom, and so no rows.
    if (top > bottom)
        return {};
    return {static_cast<int>(top), static_cast<int>(bottom)};
}

}  // namespace

bool LineRaster::Suits(const QPen& pen) {
    // Only a solid, fully opaque pen of width 0 or 1 qualifies: such a pen sets each pixel it
    // covers to its own colour, whatever lies under it.
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
           (pen.widthF() == 0 || qFuzzyCompare(pen.widthF(), 1.0));
}

bool LineRaster::Suits(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    // Requires an active painter on a 32-bit raster image or pixmap, with no transform, no
    // antialiasing, plain SourceOver and full opacity, so that a thread's image gets the same
    // pixels the device would.
    return painter.isActive() && device && painter.paintEngine()->type() == QPaintEngine::Raster &&
           (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap) &&
           device->depth() == 32 && device->devicePixelRatio() == 1.0 && painter.deviceTransform().isIdentity() &&
           !painter.testRenderHint(QPainter::Antialiasing) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0;
}

void LineRaster::Draw(QPainter& painter, std::span<const Line> lines, std::size_t workers,
                      const std::function<void(std::size_t)>& prepare) {
    const QRect bounds(0, 0, painter.device()->width(), painter.device()->height());
    // The work area is the clip's bounding box cut to the device, or the whole device when there
    // is no clip.
    const QRect area = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() & bounds : bounds;
    if (area.isEmpty() || lines.empty())
        return;
    // At least one thread and no more than one per line: 3 lines with 8 workers gives 3.
    workers = std::clamp<std::size_t>(workers, 1, lines.size());
    // The calling thread draws the first share straight onto the device; the others draw on
    // images 0 ... workers - 2.
    const std::size_t images = workers - 1;
    images_.resize(images);
    std::vector<uchar*> bits;
    for (QImage& image : images_) {
        // An image is reallocated only when the device size has changed; otherwise its old pixels
        // remain, and only the rows about to be used are cleared.
        if (image.size() != bounds.size())
            image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        bits.push_back(image.bits());
    }
    // All images share the device's size and format, so the first image's stride serves for all of
    // them.
    const qsizetype stride = images > 0 ? images_.front().bytesPerLine() : 0;
    const auto rowBytes = static_cast<std::size_t>(area.width()) * 4;
    // row(image, y) is the address of pixel (area.left(), y) in that image.
    auto row = [&](std::size_t image, int y) { return bits[image] + y * stride + area.left() * 4; };
    const QPainter::RenderHints hints = painter.renderHints();

    std::vector<Rows> reached(images);
    // Saving and restoring around the run keeps the pens DrawLine sets on worker 0 from leaking
    // back to the caller.
    painter.save();
    RunEach(workers, [&](std::size_t worker, const std::atomic<bool>&) {
        // Worker w takes lines [n*w/workers, n*(w+1)/workers): 10 lines on 3 workers are split as
        // 0-3, 3-6 and 6-10.
        const std::size_t begin = Share(lines.size(), worker, workers), end = Share(lines.size(), worker + 1, workers);
        if (worker == 0) {
            for (std::size_t k = begin; k < end; ++k) {
                if (prepare)
                    prepare(k);
                DrawLine(painter, lines[k]);
            }
            return;
        }
        const std::size_t image = worker - 1;
        Rows& rows = reached[image];
        for (std::size_t k = begin; k < end; ++k) {
            if (prepare)
                prepare(k);
            // prepare runs first because RowsReached reads the points it makes; the rows are
            // gathered before clearing, so only those rows of the reused image are wiped.
            rows.Add(RowsReached(*lines[k].Points, area));
        }
        for (int y = rows.Top; y <= rows.Bottom; ++y)
            std::memset(row(image, y), 0, rowBytes);
        // Each worker's painter is clipped to the area and given the caller's render hints, so its
        // strokes match those drawn on the device.
        QPainter share(&images_[image]);
        share.setRenderHints(hints);
        share.setClipRect(area);
        for (std::size_t k = begin; k < end; ++k)
            DrawLine(share, lines[k]);
    });
    painter.restore();
    // all is the union of the rows any image reached; only this band is merged and put onto the
    // device.
    Rows all;
    for (const Rows& rows : reached)
        all.Add(rows);
    if (all.Empty())
        return;
    // The later threads' pixels over the earlier ones' in the first image, a band of rows per
    // thread.
    const auto height = static_cast<std::size_t>(all.Bottom - all.Top + 1);
    // Each merge worker owns a separate band of image 0's rows, so no two workers write the same
    // row.
    RunEach(images, [&](std::size_t worker, const std::atomic<bool>&) {
        const int top = all.Top + static_cast<int>(Share(height, worker, images));
        const int bottom = all.Top + static_cast<int>(Share(height, worker + 1, images));
        for (int y = top; y < bottom; ++y) {
            auto* merged = reinterpret_cast<quint32*>(row(0, y));
            // drawn tells whether image 0's row already holds pixels from this drawing, which is
            // true only if image 0's own lines reached it.
            bool drawn = reached[0].Holds(y);
            for (std::size_t image = 1; image < images; ++image) {
                if (!reached[image].Holds(y))
                    continue;
                const auto* over = reinterpret_cast<const quint32*>(row(image, y));
                // The first image to reach the row is copied whole, replacing image 0's stale
                // pixels there; later images overlay only their set pixels.
                if (!drawn)
                    std::memcpy(merged, over, rowBytes);
                else
                    Overlay(merged, over, area.width());
                drawn = true;
            }
            // A row in the band that no image reached still holds old pixels in image 0, so it is
            // cleared to transparent.
            if (!drawn)
                std::memset(merged, 0, rowBytes);
        }
    });
    const QRect drawn(area.left(), all.Top, area.width(), all.Bottom - all.Top + 1);
    // Painting only the band leaves worker 0's direct strokes outside it alone; inside it,
    // transparent pixels let those strokes show through under SourceOver.
    painter.drawImage(drawn.topLeft(), images_.front(), drawn);
}
