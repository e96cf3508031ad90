/*
 * Computes the rectangles of tiled windows and minimized icons. Integer division leaves any spare
 * pixels at the right and bottom edges.
 */
#include "main/shell/window_arrangement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace WindowArrangement {

namespace {

int IconsPerRow(const QRect& area, const QSize& icon) {
    // At least 1, even when the icon is wider than the area or has zero width.
    return std::max(1, area.width() / std::max(1, icon.width()));
}

}  // namespace

std::vector<QRect> TileRects(int count, const QRect& area, TileMode mode) {
    std::vector<QRect> rects;
    if (count <= 0)
        return rects;
    // For 3 windows, rows is 1 and columns is 3 (three side by side). Horizontal tiling swaps
    // these into one column of three. For 5 windows it is 2 by 2, and the last column takes 3.
    int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
    int columns = count / rows;
    if (mode == TileMode::Horizontal)
        std::swap(rows, columns);

    const int width = area.width() / columns;
    int placed = 0;
    for (int c = 0; c < columns; ++c) {
        const int inColumn = c == columns - 1 ? count - placed : rows;
        const int height = area.height() / inColumn;
        for (int r = 0; r < inColumn; ++r, ++placed)
            rects.emplace_back(area.left() + c * width, area.top() + r * height, width, height);
    }
    return rects;
}

std::vector<QRect> IconRects(int count, const QRect& area, const QSize& icon) {
    std::vector<QRect> rects;
    const int perRow = IconsPerRow(area, icon);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        rects.emplace_back(area.left() + column * icon.width(),
                           area.top() + area.height() - (row + 1) * icon.height(), icon.width(), icon.height());
    }
    return rects;
}

QRect AreaAboveIcons(const QRect& area, int icons, const QSize& icon) {
    if (icons <= 0)
        return area;
    // Rounded up: a 500-wide area with 160-wide icons fits 3 per row, so 7 icons take 3 rows.
    const int rows = (icons + IconsPerRow(area, icon) - 1) / IconsPerRow(area, icon);
    QRect above = area;
    // Clamped so icon rows taller than the area leave a zero height.
    above.setHeight(std::max(0, area.height() - rows * icon.height()));
    return above;
}

}  // namespace WindowArrangement
