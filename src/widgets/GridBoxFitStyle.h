#pragma once

namespace vexla {

// How a grid box reads the size it is given.
enum class GridBoxFitStyle {
    AROUND = 0,  // the size is the inner rectangle; the border goes around it
    INSIDE = 1,  // the size is the outer size; the border goes inside it
};

}  // namespace vexla
