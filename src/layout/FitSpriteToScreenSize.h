#pragma once
// Scales its node so that its sprite meets a box given in relative screen dimensions (or
// band-relative ones), optionally at least the minimum touch size, and optionally moves
// the node by an anchor that grows with the sprite. Fits on its first frame and on
// "OnScreenResize" while enabled; every fit starts from scale 1.
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"

namespace vexla {

class FitSpriteToScreenSize : public CustomBehaviour {
public:
    Vec2 relativeScreenDims;
    FitStyle fitStyle = FitStyle::INSIDE;
    bool enforceMinimumInches = false;
    bool useAnchor = false;
    // Offset in the sprite's own units at scale 1.
    Vec2 anchor;
    bool relativeToBoundingBanners = false;

    void Start() override;
    // Stores dims and fits to them.
    void FitInsideRelativeScreenDims(Vec2 dims);
    void OnScreenResize();

    bool* MinimumInchesFlag() override { return &enforceMinimumInches; }
    bool* BoundingBannersFlag() override { return &relativeToBoundingBanners; }

    VEXLA_MESSAGES(FitSpriteToScreenSize, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

// The common part of the sprite fitters: scale the node for the sprite to meet a box in
// units, then apply the anchor. False when the node has no sprite to measure.
bool FitSpriteToUnitBox(CustomBehaviour& fitter, Vec2 box, FitStyle style, bool useAnchor, Vec2 anchor);

}  // namespace vexla
