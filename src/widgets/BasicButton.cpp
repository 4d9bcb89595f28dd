/*
 * Keeps a button's label, grid box and click area in step with its public fields, and turns a
 * press into the configured event and sound. Start generates the box and fits once; after that
 * Update compares the fields with the values last applied and redoes only the group that changed.
 * FitToScreen is where the parts meet: the label is fitted first, the box may then take its size
 * from the label, and the offset and click area follow from the box.
 */
#include "widgets/BasicButton.h"

#include <algorithm>

#include "layout/ScreenManager.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/FitTextToScreenSize.h"
#include "widgets/GridBox.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/RespondToClick.h"

namespace vexla {

void BasicButton::Awake() { WireClickArea(); }

// Runs in Awake and again in Start; the second run merely replaces the handler. The handler tests
// its Ref first, so a press does nothing once that is empty.
void BasicButton::WireClickArea() {
    ClickArea* area = GetClickArea();
    if (!area) return;
    Ref<BasicButton> self(this);
    area->onPress = [self] {
        if (self) self->OnMouseDown();
    };
}

void BasicButton::Start() {
    WireClickArea();
    ShowLabel();
    if (GridBoxHolder* holder = GetLocalGridBoxHolder()) {
        // The minimum-inches flag is passed on before the box is generated, and the colour after
        // it, so that the new box receives the colour.
        ApplyMinimumInches(shouldUseMinimumInches);
        holder->GenerateGridBox();
        ApplyButtonColour(buttonColour);
    }
    if (!fitText) fitText = GetNode().GetComponentInChildren<FitTextToScreenSize>();
    FitToScreen();
}

// The apply methods remember the values they used, so a view that calls one directly does not
// cause a second pass here. A new label also refits the button, since its size may have changed; a
// new colour does not.
void BasicButton::Update(float) {
    if (appliedLabel.Changed(textToShow, textColour)) ApplyText();
    if (appliedColour.Changed(buttonColour)) ApplyButtonColour(buttonColour);
    if (appliedLayout.Changed(screenRelativeDims, textInsetRelativeToBounds, wrapAroundText, anchor, scaleInset,
                              shouldUseMinimumInches, minimumTouchInches, touchAreaShift)) {
        ApplyMinimumInches(shouldUseMinimumInches);
        FitToScreen();
    }
}

// Sets the label without fitting, which lets Start postpone the single fit until the box and the
// fitter have been found.
void BasicButton::ShowLabel() {
    if (CustomBehaviour* holder = textHolder.Get())
        if (TextDrawable* label = holder->GetTextDrawable()) {
            label->text = textToShow;
            label->colour = textColour;
        }
    appliedLabel.Remember(textToShow, textColour);
}

void BasicButton::ApplyText() {
    ShowLabel();
    FitToScreen();
}

GridBoxHolder* BasicButton::GetLocalGridBoxHolder() {
    if (!gridBoxHolder) gridBoxHolder = GetNode().GetComponentInChildren<GridBoxHolder>();
    return gridBoxHolder.Get();
}

void BasicButton::ApplyButtonColour(Colour colour) {
    buttonColour = colour;
    appliedColour.Remember(colour);
    if (GridBoxHolder* holder = GetLocalGridBoxHolder()) holder->ApplyColour(colour);
}

void BasicButton::FitToScreen() {
    appliedLayout.Remember(screenRelativeDims, textInsetRelativeToBounds, wrapAroundText, anchor, scaleInset,
                           shouldUseMinimumInches, minimumTouchInches, touchAreaShift);
    // Back to full scale before measuring: the label's world bounds would otherwise carry the
    // shrink of the previous fit into the box size.
    if (Node* s = scaleHolder.Get()) s->localScale = Vec3::One();
    // The share of the box left to the label: an inset of 0.1 on each side gives 0.8. The −1 below
    // keeps the fitter's own unit inset.
    const Vec2 k{1 - 2 * textInsetRelativeToBounds.x, 1 - 2 * textInsetRelativeToBounds.y};
    if (FitTextToScreenSize* fitter = fitText.Get())
        fitter->FitInsideRelativeScreenDims({k.x * screenRelativeDims.x, k.y * screenRelativeDims.y}, -1);

    if (GridBoxHolder* holder = GetLocalGridBoxHolder()) {
        TextDrawable* label = textHolder ? textHolder->GetTextDrawable() : nullptr;
        // Wrapping works backwards from the drawn label: 4 units wide at a share of 0.8 gives a
        // box of 5, with 0.5 free on each side. Insets of 0.5 or more leave no positive share to
        // divide by, so the given dimensions are used instead.
        if (wrapAroundText && label && k.x > 0 && k.y > 0) {
            const Vec2 drawn = label->WorldBounds().Size();
            holder->screenDimsToFit = ScreenManager::UnitPosToRelativePos({drawn.x / k.x, drawn.y / k.y});
        } else {
            holder->screenDimsToFit = screenRelativeDims;
        }
        holder->FitToScreen();
        const GridBox* box = holder->GetGridBox();
        // Without a box the size is zero, so the offset is zero too and the click area falls back
        // to the minimum touch inches.
        const Vec2 size = box ? box->GetSize() : Vec2{};
        const Vec2 offset{size.x * anchor.x, size.y * anchor.y};
        if (Node* p = pulseHolder.Get()) {
            p->localPosition.x = offset.x;
            p->localPosition.y = offset.y;
        }
        if (ClickArea* area = GetClickArea()) {
            area->size = {std::max(size.x, ScreenManager::InchesToUnits(minimumTouchInches.x)),
                          std::max(size.y, ScreenManager::InchesToUnits(minimumTouchInches.y))};
            area->offset = offset + touchAreaShift;
            // Comes last because it replaces both the size and the offset set above, including
            // touchAreaShift.
            if (keepTouchSize && !shouldUseMinimumInches) KeepTouchSize(*area, size, offset);
        }
    }
    // Shrinks the drawing only after the click area has taken the full box size, so with an inset
    // of 0.1 the button is drawn at 0.9 inside it.
    if (Node* s = scaleHolder.Get()) s->localScale = {1 - scaleInset, 1 - scaleInset, 1};
}

void BasicButton::KeepTouchSize(ClickArea& area, Vec2 drawnSize, Vec2 offset) {
    const Vec2 touch = ScreenManager::BoundUnitDimsForMinInches(drawnSize);
    area.size = touch;
    const Tween* enter = GetTween("enter");
    // Uses the end of the "enter" tween where it has one, because the node may still be off its
    // resting place when the fit runs.
    const Vec2 rest = enter && enter->tweenPosition.enabled ? ScreenManager::RelativePosToUnitPos(enter->tweenPosition.endPos)
                                                            : GetNode().localPosition.xy();
    const Vec2 half = ScreenManager::RelativePosToUnitPos({0.5f, 0.5f});
    // Where the finger can reach: the part beyond the safe area's edge is moved back in.
    auto inside = [](float centre, float extent, float limit) {
        // Returns the shift that brings the area inside ±limit. With limit 5 and extent 2 the
        // centre may lie from −4 to 4, so a centre of 4.5 gives −0.5. An area as wide as the whole
        // range cannot fit better anywhere, so it stays on the drawing.
        if (extent >= 2 * limit) return 0.0f;
        const float lo = -limit + extent / 2, hi = limit - extent / 2;
        return centre < lo ? lo - centre : centre > hi ? hi - centre : 0.0f;
    };
    const Vec2 centre = rest + offset;
    area.offset = {offset.x + inside(centre.x, touch.x, half.x), offset.y + inside(centre.y, touch.y, half.y)};
}

void BasicButton::EnableClick() { allowClick = true; }

void BasicButton::DisableClick() {
    allowClick = false;
    // An "enter" tween still running would switch clicking on again when it ends, so its
    // EnableClick messages are removed. They stay removed: playing the tween again does not enable
    // the button unless they are set anew.
    if (Tween* enter = GetTween("enter")) {
        if (enter->localEventOnComplete == events::EnableClick) enter->localEventOnComplete.clear();
        if (enter->localEventOnArrive == events::EnableClick) enter->localEventOnArrive.clear();
    }
}

void BasicButton::Dismiss() {
    ActivateTween("leave");
    DisableClick();
}

void BasicButton::OnPulseTriggered() {
    if (TweenConductor* conductor = pulseConductor.Get()) conductor->Activate("pulse");
}

void BasicButton::OnScreenResize() { FitToScreen(); }

void BasicButton::OnMouseDown() {
    Log("CLICK");
    const IOnScreenKeyboard& keyboard = GetPlatform().Keyboard();
    const bool keyboardCovers = keyboard.IsVisible() && keyboard.ShowsOnScreen();
    // A refused press plays no sound either. The keyboard blocks presses only when it is both
    // visible and drawn on the screen.
    if (eventOnPressed.empty() || !allowClick || (keyboardCovers && !takesPressesWhileTyping)) return;
    FireClickEvent(eventOnPressed, objectOnPressed);
    PlayClickSound(soundEffectOnClick, soundVolumeOnClick);
}

}  // namespace vexla
