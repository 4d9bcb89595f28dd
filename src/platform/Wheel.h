#pragma once
// A turn of the mouse wheel or a trackpad scroll (desktop input).
#include "platform/Math.h"

namespace vexla {

struct WheelMotion {
    Vec2 pixel;     // the pointer, from the screen's bottom-left corner
    Vec2 scroll;    // notches (fractions on a trackpad); +y away from the user, +x to the right
    bool modifier = false;  // Shift or Ctrl was held
};

}  // namespace vexla
