// Nine-cell placement and the border clamp of grid boxes.
#include <gtest/gtest.h>

#include "widgets/GridCellLayout.h"

namespace vexla::testing {
namespace {

// Outer extent of the laid-out cells, each cell of its unit size around its pivot.
Rect Extent(const std::array<GridCellLayout, 9>& cells) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& c : cells) {
        const Vec2 pivot = GridCellPivot(c.name);
        const float x0 = c.position.x - pivot.x * c.unitSize.x, y0 = c.position.y - pivot.y * c.unitSize.y;
        minX = std::min(minX, x0);
        minY = std::min(minY, y0);
        maxX = std::max(maxX, x0 + c.unitSize.x);
        maxY = std::max(maxY, y0 + c.unitSize.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

TEST(GridCellLayoutTest, CellsSitOnTheInnerRectangleAndExtendOutward) {
    const auto cells = LayOutNineCells({3.4f, 0.4f}, 0.3f);
    struct Expect {
        Vec3 position;
        Vec2 size;
    };
    const Expect expected[9] = {
        {{-1.7f, 0.2f, 0}, {0.3f, 0.3f}}, {{0, 0.2f, 0}, {3.4f, 0.3f}}, {{1.7f, 0.2f, 0}, {0.3f, 0.3f}},
        {{-1.7f, 0, 0}, {0.3f, 0.4f}},    {{0, 0, 0}, {3.4f, 0.4f}},    {{1.7f, 0, 0}, {0.3f, 0.4f}},
        {{-1.7f, -0.2f, 0}, {0.3f, 0.3f}}, {{0, -0.2f, 0}, {3.4f, 0.3f}}, {{1.7f, -0.2f, 0}, {0.3f, 0.3f}},
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(cells[i].name, kGridCellNames[i]);
        EXPECT_NEAR(cells[i].position.x, expected[i].position.x, 1e-6f) << cells[i].name;
        EXPECT_NEAR(cells[i].position.y, expected[i].position.y, 1e-6f) << cells[i].name;
        EXPECT_NEAR(cells[i].unitSize.x, expected[i].size.x, 1e-6f) << cells[i].name;
        EXPECT_NEAR(cells[i].unitSize.y, expected[i].size.y, 1e-6f) << cells[i].name;
    }
    // Pivots face the middle, so the whole box is (W + 2b) × (H + 2b), centred.
    const Rect r = Extent(cells);
    EXPECT_NEAR(r.w, 4.0f, 1e-5f);
    EXPECT_NEAR(r.h, 1.0f, 1e-5f);
    EXPECT_NEAR(r.x, -2.0f, 1e-5f);
    EXPECT_NEAR(r.y, -0.5f, 1e-5f);
}

TEST(GridCellLayoutTest, PivotsAreOnTheInnerSide) {
    EXPECT_EQ(GridCellPivot("tl"), (Vec2{1, 0}));
    EXPECT_EQ(GridCellPivot("tm"), (Vec2{0.5f, 0}));
    EXPECT_EQ(GridCellPivot("tr"), (Vec2{0, 0}));
    EXPECT_EQ(GridCellPivot("ml"), (Vec2{1, 0.5f}));
    EXPECT_EQ(GridCellPivot("mm"), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(GridCellPivot("mr"), (Vec2{0, 0.5f}));
    EXPECT_EQ(GridCellPivot("bl"), (Vec2{1, 1}));
    EXPECT_EQ(GridCellPivot("bm"), (Vec2{0.5f, 1}));
    EXPECT_EQ(GridCellPivot("br"), (Vec2{0, 1}));
}

TEST(GridCellLayoutTest, BorderInsideClampsToHalfTheShorterSide) {
    struct Case {
        Vec2 outer;
        float border;
        float expected;
    };
    const Case cases[] = {
        {{4, 1}, 0.3f, 0.3f},    // fits
        {{4, 1}, 0.8f, 0.5f},    // half the height
        {{3, 1}, 0.6f, 0.5f},    // the pill of a 0.5 × 0.1 box on a 6 × 10 screen
        {{0.6f, 5}, 1, 0.3f},    // half the width
        {{-1, 2}, 0.3f, 0},      // a box with no size has no border
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BorderInside(c.outer, c.border), c.expected);
}

}  // namespace
}  // namespace vexla::testing
