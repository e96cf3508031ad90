/*
 * Checks the rectangles WindowArrangement computes for tiling child windows and for lining
 * minimized icons along the bottom of an area.
 */
#include "main/shell/window_arrangement.h"

#include <gtest/gtest.h>

namespace {

using namespace WindowArrangement;

TEST(WindowArrangement, TilingSplitsTheAreaIntoColumnsThatTakeTheRest) {
    const QRect area(0, 0, 1200, 600);
    struct Case {
        int count;
        TileMode mode;
        std::vector<QRect> rects;
    } cases[] = {
        {1, TileMode::Vertical, {{0, 0, 1200, 600}}},
        {3, TileMode::Vertical, {{0, 0, 400, 600}, {400, 0, 400, 600}, {800, 0, 400, 600}}},
        {3, TileMode::Horizontal, {{0, 0, 1200, 200}, {0, 200, 1200, 200}, {0, 400, 1200, 200}}},
        // Two rows of two columns; the last column takes the fifth window.
        {5, TileMode::Vertical,
         {{0, 0, 600, 300}, {0, 300, 600, 300}, {600, 0, 600, 200}, {600, 200, 600, 200}, {600, 400, 600, 200}}},
        {0, TileMode::Vertical, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileRects(c.count, area, c.mode), c.rects) << c.count;
}

TEST(WindowArrangement, IconsLineTheBottomAndTilingStaysAboveThem) {
    const QRect area(0, 0, 500, 400);
    const QSize icon(200, 30);
    // Icons 200 wide fit two to a 500-wide row, so the third starts a row 30 higher, at y 340.
    // Tiling then ends at 340; with no icons it keeps the whole area.
    EXPECT_EQ(IconRects(3, area, icon), (std::vector<QRect>{{0, 370, 200, 30}, {200, 370, 200, 30}, {0, 340, 200, 30}}));
    EXPECT_EQ(AreaAboveIcons(area, 3, icon), QRect(0, 0, 500, 340));
    EXPECT_EQ(AreaAboveIcons(area, 0, icon), area);
}

}  // namespace
