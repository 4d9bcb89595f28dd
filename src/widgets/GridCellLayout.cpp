/*
 * Computes the geometry of a nine-cell box: node positions, sprite sizes, pivots and the border
 * that fits an outer size.
 */
#include "widgets/GridCellLayout.h"

#include <algorithm>

namespace vexla {

std::array<GridCellLayout, 9> LayOutNineCells(Vec2 inner, float b) {
    const float x[3] = {-inner.x / 2, 0, inner.x / 2};
    const float y[3] = {inner.y / 2, 0, -inner.y / 2};
    const float w[3] = {b, inner.x, b};
    const float h[3] = {b, inner.y, b};
    std::array<GridCellLayout, 9> cells{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // For inner (4, 2) and b = 0.5, "tr" has i = 2, position (2, 1) and size (0.5, 0.5).
            const int i = row * 3 + col;
            cells[i] = {kGridCellNames[i], {x[col], y[row], 0}, {w[col], h[row]}};
        }
    return cells;
}

float BorderInside(Vec2 outer, float border) {
    // Outer (1, 4) with border 0.8 gives 0.5, half the narrower side.
    return std::max(0.0f, std::min({border, outer.x / 2, outer.y / 2}));
}

Vec2 GridCellPivot(std::string_view name) {
    if (name.size() != 2) return {0.5f, 0.5f};
    const float py = name[0] == 't' ? 0.0f : name[0] == 'b' ? 1.0f : 0.5f;
    const float px = name[1] == 'l' ? 1.0f : name[1] == 'r' ? 0.0f : 0.5f;
    return {px, py};
}

}  // namespace vexla
