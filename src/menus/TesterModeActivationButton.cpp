#include "menus/TesterModeActivationButton.h"

#include "analytics/AnalyticsManager.h"
#include "layout/ScreenManager.h"
#include "platform/ClickArea.h"

namespace vexla {

void TesterModeActivationButton::Update(float dt) {
    if (tapsReceived <= 0) return;
    cooldownTimer += dt;
    if (cooldownTimer >= maxCooldownBetweenTaps) {
        cooldownTimer = 0;
        tapsReceived = 0;
    }
}

void TesterModeActivationButton::OnTersterModeActivationButtonPressed() {
    cooldownTimer = 0;
    ++tapsReceived;
    AnalyticsManager* analytics = AnalyticsManager::instance;
    // The overlay is toggled before the mode, so a player's seventh tap hides it and then
    // makes them a tester.
    if (analytics) analytics->ToggleViewDebugData();
    if (tapsReceived >= tapsRequiredForActivation) {
        if (analytics) analytics->ToggleTesterUser();
        tapsReceived = 0;
    }
}

void TesterModeActivationButton::FitToScreen() {
    ClickArea* area = GetClickArea();
    if (!area || !ScreenManager::instance) return;
    // The node sits on the safe area's top-left corner; the square hangs inside it.
    const float side = ScreenManager::BoundUnitDimsForMinInches({0, 0}).y;
    area->size = {side, side};
    area->offset = {side / 2, -side / 2};
}

}  // namespace vexla
