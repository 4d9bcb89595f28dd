#pragma once
// The hidden tap area in the title screen's top-left corner. Seven quick taps (none more
// than maxCooldownBetweenTaps after the previous one) switch tester mode on or off; every
// tap also shows or hides a tester's performance overlay. Its click area is a square of the
// minimum touch size, refitted on its first frame and on "OnScreenResize".
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"

namespace vexla {

class TesterModeActivationButton : public CustomBehaviour {
public:
    int tapsRequiredForActivation = 7;
    float maxCooldownBetweenTaps = 0.5f;
    float cooldownTimer = 0;
    int tapsReceived = 0;

    void Start() override { FitToScreen(); }
    // Counts the pause since the last tap; a pause of maxCooldownBetweenTaps ends the series.
    void Update(float dt) override;
    void OnTersterModeActivationButtonPressed();
    void FitToScreen();
    void OnScreenResize() { FitToScreen(); }

    VEXLA_MESSAGES(TesterModeActivationButton, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnTersterModeActivationButtonPressed),
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
