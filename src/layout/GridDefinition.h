#pragma once
// The result of a grid layout: the chosen grid and the centre of every cell.
#include <vector>

#include "platform/Math.h"

namespace vexla {

struct GridDefinition {
    // (columns, rows).
    Vec2 gridDimension{1, 1};
    // (area width ÷ columns, area height ÷ rows), in units.
    Vec2 unitCellSize;
    // Items in each row, top row first.
    std::vector<int> cellsPerRow;
    // Cell centres, row by row from the top and left to right within a row: relative to
    // the area's centre in units, as fractions of the area (±0.5 its edges), and as
    // relative screen positions.
    std::vector<Vec2> unitCellLocations;
    std::vector<Vec2> internalRelativeCellLocations;
    std::vector<Vec2> screenRelativeCellLocations;
};

}  // namespace vexla
