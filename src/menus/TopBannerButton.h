#pragma once
// An icon button on the top banner (feedback, school code): a square icon a little smaller
// than the strip, hanging from the top corner of the safe area on its side, its click area
// the icon's square. Refits on its first frame and on "OnScreenResize".
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;

class TopBannerButton : public CustomBehaviour {
public:
    // −1: the top-left corner; 1: the top-right corner.
    float side = -1;
    // The icon's share of the strip's height.
    float iconShare = 0.86f;
    Ref<FitSpriteToScreenSize> iconFit;

    void Start() override { FitToScreen(); }
    void FitToScreen();
    void OnScreenResize() { FitToScreen(); }

    VEXLA_MESSAGES(TopBannerButton, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
