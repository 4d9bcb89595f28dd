#pragma once
// The bare touch responder (a sticker, a tile, a key): fires its named event when the
// finger lands on the node's click area, or, with isMouseUp, when the finger that
// pressed it lifts, wherever it is by then. It sizes its click area from the grid box
// holder on its node or below. It ignores the on-screen keyboard; it is switched off by
// disabling the component (the UI registry does so on dismissal).
#include <string>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"

namespace vexla {

class RespondToClick : public CustomBehaviour {
public:
    std::string eventOnPressed;
    // Sent as the event's argument (a string) when not empty.
    std::string objectOnPressed;
    std::string soundEffectOnClick;
    float soundVolumeOnClick = 1;
    bool isMouseUp = false;

    void Awake() override;
    void Start() override;

    void FitToScreen();
    void FireMouseDownEvent();
    void FireMouseUpEvent();
    // Press and release of the click area.
    void OnMouseDown();
    void OnMouseUp();
    void OnScreenResize();
    void OnDismissedByUIRegistry() override;

    VEXLA_MESSAGES(RespondToClick, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    void WireClickArea();
    void Fire();
};

// Fires eventOnPressed on the bus at once, with objectOnPressed as a string argument when
// that is not empty.
void FireClickEvent(const std::string& eventName, const std::string& objectOnPressed);
// Plays a click sound through the audio manager when the id is not empty.
void PlayClickSound(const std::string& soundId, float volume);

}  // namespace vexla
