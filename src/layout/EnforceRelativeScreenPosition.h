#pragma once
// Pins its node to a relative screen position (relative to its parent's origin), on its
// first frame and on "OnScreenResize".
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"

namespace vexla {

class EnforceRelativeScreenPosition : public CustomBehaviour {
public:
    Vec2 screenPosition;

    void Start() override { FitToScreen(); }
    void FitToScreen();
    void OnScreenResize() { FitToScreen(); }

    VEXLA_MESSAGES(EnforceRelativeScreenPosition, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
