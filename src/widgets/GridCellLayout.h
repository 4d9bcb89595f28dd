#pragma once
// Where the nine cells of a grid box go. The middle cell is centred on the box's origin;
// each edge and corner cell sits on its edge or corner of the inner W × H rectangle and
// extends outward from there (its sprite's pivot is on the side facing the middle), so a
// border b surrounds the inner rectangle and the box measures (W + 2b) × (H + 2b).
#include <array>
#include <string_view>

#include "platform/Math.h"

namespace vexla {

struct GridCellLayout {
    std::string_view name;  // "tl", "tm", …, "br": row t/m/b, then column l/m/r
    Vec3 position;          // local position of the cell's node
    Vec2 unitSize;          // the size the cell's sprite is scaled to
};

// The nine cell names, rows top to bottom, columns left to right.
inline constexpr std::array<std::string_view, 9> kGridCellNames = {"tl", "tm", "tr", "ml", "mm", "mr", "bl", "bm", "br"};

// The cells for inner size W × H and border b.
std::array<GridCellLayout, 9> LayOutNineCells(Vec2 innerSize, float border);

// The border that fits inside an outer size: at most half of each side, never negative.
float BorderInside(Vec2 outerSize, float border);

// The pivot of a cell's sprite: on the side that faces the middle (0..1 from bottom-left).
Vec2 GridCellPivot(std::string_view cellName);

}  // namespace vexla
