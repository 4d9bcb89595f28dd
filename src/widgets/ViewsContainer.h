#pragma once
// The node under which all views hang. It keeps itself at the centre of the safe area, so
// that relative screen position (0, 0) is the safe area's centre for every view, on its
// first frame and on "OnScreenResize". While the on-screen keyboard is open it lifts the
// whole interface (its lift holder) with the tween "lift" and lets it down with "relax".
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class TweenConductor;

class ViewsContainer : public CustomBehaviour {
public:
    static ViewsContainer* instance;

    // Conductor holding the tweens "lift" and "relax" (scene content).
    Ref<TweenConductor> liftConductor;
    bool isLifted = false;
    // The current lift, as the end y of the "lift" tween's position channel.
    float screenLiftAmount = 0;
    // The node of the container that lifts; views hang under it, and anchor positions
    // are measured relative to it.
    Ref<Node> liftHolder;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnScreenResize();

    // ---- Lift and relax ----
    // Handlers of "OnRequestScreenLift" (the lift, a relative y), "OnRequestScreenRelax"
    // and "UpdateScreenLiftAmount" (the lift for the new screen, a relative y).
    void OnRequestScreenLift(float amount);
    void OnRequestScreenRelax();
    void UpdateScreenLiftAmount(float amount);
    // Without a conductor of its own the container gives its lift holder one, with the
    // game's "lift" and "relax" tweens (see ViewsContainerLift.cpp).
    TweenConductor* EnsureLiftConductor();

    VEXLA_MESSAGES(ViewsContainer, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize),
        VEXLA_EVENT_HANDLER(OnRequestScreenLift),
        VEXLA_EVENT_HANDLER(OnRequestScreenRelax),
        VEXLA_EVENT_HANDLER(UpdateScreenLiftAmount))
};

}  // namespace vexla
