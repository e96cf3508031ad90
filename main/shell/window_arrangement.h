#pragma once

#include <QRect>
#include <QSize>

#include <vector>

// Where the Window menu puts the frame's child windows. Child windows are taken in index order
// (the active window first).
namespace WindowArrangement {

enum class TileMode { Vertical, Horizontal };

// Tiling `count` windows over `area`, the way the classic MDI frame tiles: rows = floor(sqrt(n))
// and columns = n / rows (exchanged for horizontal tiling); the windows fill the columns from the
// left, top to bottom, and the last column takes every window left over. Vertical tiling puts the
// windows side by side, horizontal tiling one above the other.
std::vector<QRect> TileRects(int count, const QRect& area, TileMode mode);

// The place of each minimized window's icon: along the bottom edge of `area`, left to right,
// a new row above when a row is full.
std::vector<QRect> IconRects(int count, const QRect& area, const QSize& icon);

// The part of `area` left for tiling when `icons` minimized windows take the bottom rows.
QRect AreaAboveIcons(const QRect& area, int icons, const QSize& icon);

}  // namespace WindowArrangement
