#pragma once
// Scales its node so that its sprite meets a box given in units. Fits on its first frame
// and on "OnScreenResize" while enabled; every fit starts from scale 1.
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"

namespace vexla {

class FitSpriteToUnitSize : public CustomBehaviour {
public:
    Vec2 unitDims;
    FitStyle fitStyle = FitStyle::INSIDE;
    bool enforceMinimumInches = false;
    bool useAnchor = false;
    Vec2 anchor;

    void Start() override;
    // Stores dims and fits to them.
    void FitInsideUnitDims(Vec2 dims);
    void OnScreenResize();

    bool* MinimumInchesFlag() override { return &enforceMinimumInches; }

    VEXLA_MESSAGES(FitSpriteToUnitSize, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
