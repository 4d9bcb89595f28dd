#pragma once
// The standard labelled button: a rounded grid box with a fitted label beneath a scale
// holder, a click area the size of the whole box (the drawn button is shrunk by
// scaleInset inside it), an optional pulse, a click sound, and the "enter" / "leave"
// tweens that slide it in and out. A press fires eventOnPressed while clicking is allowed
// and no on-screen keyboard covers the game (a desktop's typing covers nothing); the
// button template's "enter" tween ends with the node message "EnableClick".
#include <string>

#include "core/EventNames.h"
#include "layout/AppliedValues.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class ClickArea;
class FitTextToScreenSize;
class GridBoxHolder;
class TweenConductor;

class BasicButton : public CustomBehaviour {
public:
    Vec2 screenRelativeDims;
    // Fraction of the button's width (x) and height (y) kept free on each side of the label.
    Vec2 textInsetRelativeToBounds;
    std::string eventOnPressed;
    std::string objectOnPressed;
    // Found on the first frame when not set: the first one on the node or below.
    Ref<FitTextToScreenSize> fitText;
    // Found on first use: the first one on the node or below.
    Ref<GridBoxHolder> gridBoxHolder;
    // The component whose node's text drawable shows the label.
    Ref<CustomBehaviour> textHolder;
    std::string textToShow = "BUTTON";
    Colour textColour = Colour::White();
    Colour buttonColour = Colour::White();
    bool wrapAroundText = false;
    bool allowClick = false;
    std::string soundEffectOnClick;
    float soundVolumeOnClick = 1;
    // Offset of the drawn button and of the click area, in multiples of the box's size.
    Vec2 anchor;
    Ref<TweenConductor> pulseConductor;
    Ref<Node> pulseHolder;
    bool shouldUseMinimumInches = true;
    // The click area is at least this many inches wide (x) and tall (y), centred on the
    // drawn button, however small the drawing is kept (0: the drawn size). A slim button
    // drawn below the touch minimum still takes a fingertip.
    Vec2 minimumTouchInches;
    // Moves the click area this many units from the drawing: an area enlarged past a strip
    // at the screen's edge reaches inward, onto the screen, instead.
    Vec2 touchAreaShift;
    // Takes presses also while an on-screen keyboard covers the game (a button that ends
    // the typing, such as the school code's "Back").
    bool takesPressesWhileTyping = false;
    // A slim button (shouldUseMinimumInches off, so drawn smaller than a touch) still
    // takes a finger (the automatic form of minimumTouchInches, which it overrides): its click area is at least the minimum touch size, centred on the
    // drawn box and moved inside the safe area where the button comes to rest (the end of
    // its "enter" tween, its node's parent at the safe area's centre, as the menus have it).
    bool keepTouchSize = false;
    float scaleInset = 0.1f;
    Ref<Node> scaleHolder;

    void Awake() override;
    void Start() override;
    // Applies again what a view changed since: label, colours, size and layout fields.
    void Update(float dt) override;

    GridBoxHolder* GetLocalGridBoxHolder();
    // The label shows textToShow in textColour, and the button refits around it.
    void ApplyText();
    void ApplyButtonColour(Colour colour);
    void FitToScreen();
    void EnableClick();
    void DisableClick();
    void Dismiss();
    void OnPulseTriggered();
    void OnScreenResize();
    // A finger landed on the click area.
    void OnMouseDown();
    void OnDismissedByUIRegistry() override { DisableClick(); }

    bool* MinimumInchesFlag() override { return &shouldUseMinimumInches; }

    VEXLA_MESSAGES(BasicButton, CustomBehaviour,
        VEXLA_EVENT_HANDLER(EnableClick),
        VEXLA_EVENT_HANDLER(OnPulseTriggered),
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    void WireClickArea();
    void ShowLabel();
    void KeepTouchSize(ClickArea& area, Vec2 drawnSize, Vec2 offset);

    AppliedValues<std::string, Colour> appliedLabel;
    AppliedValues<Colour> appliedColour;
    AppliedValues<Vec2, Vec2, bool, Vec2, float, bool, Vec2, Vec2> appliedLayout;
};

}  // namespace vexla
