#pragma once
// The frame around the progress bar, for the whole of one quiz. It leaves (and its
// "leave" tween removes it) when the quiz-end transition dismisses it.
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class ProgressBar;

class ProgressBarView : public CustomBehaviour {
public:
    Ref<ProgressBar> progressBar;

    void Awake() override;
    // Where a particle must fly to: the top of the fill, in world space.
    Vec3 GetWorldPositionOfTop();

    void OnScreenResize();
    void OnDismissProgressBar();

    VEXLA_MESSAGES(ProgressBarView, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize),
        VEXLA_EVENT_HANDLER(OnDismissProgressBar))
};

}  // namespace vexla
