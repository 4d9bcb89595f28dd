#pragma once
// A finger on the screen, and a change of one.
#include "platform/Math.h"

namespace vexla {

struct Touch {
    int id = 0;
    Vec2 pixel;  // from the screen's bottom-left corner
};

struct TouchEvent {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Began;
    int id = 0;
    Vec2 pixel;
};

}  // namespace vexla
