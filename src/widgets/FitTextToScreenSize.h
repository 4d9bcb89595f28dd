#pragma once
// Scales the node of a text so that the text, unbroken, meets a box given in relative
// screen dimensions (or band-relative ones), less an inset, optionally at least the
// minimum touch size. The font size never changes. Fits on its first frame (once
// enabled) and on "OnScreenResize" while enabled; every fit starts from scale 1.
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "widgets/TextMeasureCache.h"

namespace vexla {

class FitTextToScreenSize : public CustomBehaviour {
public:
    Vec2 relativeScreenDims;
    FitStyle fitStyle = FitStyle::INSIDE;
    // Taken once off the box's width and once off its height, in units.
    float unitInset = 0;
    bool enforceMinimumInches = false;
    bool relativeToBoundingBanners = false;

    void Start() override;
    void Update(float dt) override;
    void OnScreenResize();

    // Stores dims (and the inset when it is >= 0; a negative inset keeps the stored one)
    // and fits.
    void FitInsideRelativeScreenDims(Vec2 dims, float inset);

    bool* MinimumInchesFlag() override { return &enforceMinimumInches; }
    bool* BoundingBannersFlag() override { return &relativeToBoundingBanners; }

    VEXLA_MESSAGES(FitTextToScreenSize, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    TextMeasureCache measures;
    // Started while disabled: the first fit waits until the component is enabled.
    bool firstFitPending = false;
};

}  // namespace vexla
