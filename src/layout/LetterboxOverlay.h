#pragma once
// Masks everything outside the safe area. Its node sits at the safe area's centre; four
// holders go on the middles of the safe area's edges and are scaled to twice its size,
// and each holder's bar (a child that extends outward from the holder's origin) then
// covers everything beyond its edge. Lays out on its first frame and on "OnScreenResize".
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class LetterboxOverlay : public CustomBehaviour {
public:
    Ref<Node> topBarHolder;
    Ref<Node> bottomBarHolder;
    Ref<Node> leftBarHolder;
    Ref<Node> rightBarHolder;

    void Start() override { FitToScreen(); }
    void FitToScreen();
    void OnScreenResize() { FitToScreen(); }

    VEXLA_MESSAGES(LetterboxOverlay, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
