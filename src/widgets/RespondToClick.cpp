/*
 * Turns the press or release of a click area into a named event and a sound. WireClickArea
 * installs callbacks that run through OnMouseDown and OnMouseUp to two guarded methods, and
 * isMouseUp decides which of them may call Fire. The area takes its size from the holder's
 * screenDimsToFit, which Update watches for changes.
 */
#include "widgets/RespondToClick.h"

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "layout/ScreenManager.h"
#include "platform/ClickArea.h"
#include "widgets/GridBoxHolder.h"

namespace vexla {

void FireClickEvent(const std::string& eventName, const std::string& objectOnPressed) {
    if (objectOnPressed.empty()) EventManager::FireEvent(eventName);
    else EventManager::FireEventWithObject(eventName, EventArg(objectOnPressed));
}

void PlayClickSound(const std::string& soundId, float volume) {
    if (soundId.empty() || !AudioManager::instance) return;
    AudioManager::instance->PlaySound(soundId, volume, 1);
}

void RespondToClick::Awake() { WireClickArea(); }

void RespondToClick::Start() {
    // Awake wires nothing when there is no click area yet, so this tries again; assigning the
    // callbacks replaces earlier ones, so a click is not handled twice.
    WireClickArea();
    FitToScreen();
}

void RespondToClick::WireClickArea() {
    ClickArea* area = GetClickArea();
    if (!area) return;
    // The callbacks capture a Ref and test it before use, instead of relying on a bare this.
    Ref<RespondToClick> self(this);
    area->onPress = [self] {
        if (self) self->OnMouseDown();
    };
    area->onRelease = [self](bool) {
        if (self) self->OnMouseUp();
    };
}

void RespondToClick::Update(float) {
    if (GridBoxHolder* holder = GetGridBoxHolder(); holder && appliedSize.Changed(holder->screenDimsToFit))
        FitToScreen();
}

void RespondToClick::FitToScreen() {
    ClickArea* area = GetClickArea();
    GridBoxHolder* holder = GetGridBoxHolder();
    if (!holder) return;
    appliedSize.Remember(holder->screenDimsToFit);
    if (area) area->size = ScreenManager::RelativePosToUnitPos(holder->screenDimsToFit);
}

void RespondToClick::Fire() {
    FireClickEvent(eventOnPressed, objectOnPressed);
    PlayClickSound(soundEffectOnClick, soundVolumeOnClick);
}

void RespondToClick::FireMouseDownEvent() {
    if (!eventOnPressed.empty() && !isMouseUp && enabled) Fire();
}

void RespondToClick::FireMouseUpEvent() {
    if (!eventOnPressed.empty() && isMouseUp && enabled) Fire();
}

void RespondToClick::OnMouseDown() { FireMouseDownEvent(); }
void RespondToClick::OnMouseUp() { FireMouseUpEvent(); }
// A resize can leave the relative size unchanged, which Update would not notice, so the unit size
// is worked out again here.
void RespondToClick::OnScreenResize() { FitToScreen(); }
void RespondToClick::OnDismissedByUIRegistry() { enabled = false; }

}  // namespace vexla
