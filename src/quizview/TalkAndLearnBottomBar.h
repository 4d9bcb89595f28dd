#pragma once
// The bar along the bottom of a Talk-and-Learn lesson, behind the "Remind me" button. It
// slides in with the first wrong sentence.
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;
class TweenConductor;

class TalkAndLearnBottomBar : public CustomBehaviour {
public:
    Vec2 screenDimsToFit;
    Ref<FitSpriteToScreenSize> backingFitScript;
    Ref<TweenConductor> tweenConductor;

    void FitToScreen();
};

}  // namespace vexla
