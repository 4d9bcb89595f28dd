/*
 * Dresses one key from its listing, sizes it to its cells and animates it when its text is
 * pressed. A finger or a desktop key goes through the click responder, which sends the key's text
 * as a message; the handler compares that text with the listing and plays the animation. The
 * listing must therefore be populated before sizing, which reads its height, and before presses
 * can match.
 */
#include "quizview/KeypadButton.h"

#include "layout/FitSpriteToUnitSize.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "quiz/QuestionManager.h"
#include "quizview/KeypadManager.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/RespondToClick.h"

namespace vexla {

void KeypadButton::PopulateButton(const KeypadButtonListing& newListing) {
    listing = newListing;
    const bool inert = listing.colour == KeypadButtonColour::NULL_KEY;
    std::string labelText = inert ? "" : QuestionManager::ReadableVersionOfCharacter(listing.text);
    if (RespondToClick* responder = respondToClick.Get()) {
        responder->eventOnPressed = inert ? "" : std::string(events::OnKeypadPressed);
        responder->objectOnPressed = inert ? "" : listing.text;
    }

    // Hidden first, so a key populated again without a matching icon does not keep the old one. An
    // icon replaces the label.
    if (SpriteDrawable* i = icon.Get()) {
        i->visible = false;
        for (const KeyTextToSpriteMap& map : keyTextToSpriteMaps) {
            if (map.text != listing.text) continue;
            i->visible = true;
            i->sprite = map.sprite;
            labelText.clear();
        }
    }
    if (TextDrawable* l = label.Get()) l->text = labelText;

    debugKey = KeypadManager::instance ? KeypadManager::instance->GetKeyCodeForKey(listing.text) : std::string();

    // Width, height and colour must all match; with no match the sprites and label colour stay as
    // they were. An inert key keeps its base but hides its face.
    for (const KeypadButtonSpriteListing& set : keypadButtonSpriteListings) {
        if (set.width != listing.width || set.height != listing.height || set.colour != listing.colour) continue;
        if (SpriteDrawable* top = topSprite.Get()) {
            top->sprite = set.topSprite;
            top->visible = !inert;
        }
        if (SpriteDrawable* bottom = bottomSprite.Get()) bottom->sprite = set.bottomSprite;
        if (TextDrawable* l = label.Get()) l->colour = set.textColour;
    }
}

void KeypadButton::ApplyUnitDims(Vec2 unitDims) {
    if (FitSpriteToUnitSize* fit = fitBottomSprite.Get()) fit->FitInsideUnitDims(unitDims);
    if (FitSpriteToUnitSize* fit = fitTopSprite.Get()) {
        fit->FitInsideUnitDims(unitDims);
        if (Node* holder = textHolder.Get()) holder->localScale = fit->GetNode().localScale;
    }
    if (ClickArea* area = GetClickArea()) {
        area->size = unitDims;
        area->offset = {0, 0};
    }
    // The face goes down by a part of one cell, whatever the key's span.
    const float cellHeight = unitDims.y / static_cast<float>(std::max(1, listing.height));
    // A two-row key 0.4 high has cells of 0.2 and, at depth 0.1, sinks 0.02, just like a one-row
    // key 0.2 high.
    const Vec2 down{0, -depressDepth * cellHeight};
    auto setDepth = [down](TweenConductor* conductor) {
        if (!conductor) return;
        if (Tween* t = conductor->GetContainedTween("depress")) t->tweenPosition.endPos = down;
    };
    // Face and text have separate conductors; the same end position keeps them together.
    if (FitSpriteToUnitSize* fit = fitTopSprite.Get()) setDepth(fit->GetNode().GetComponent<TweenConductor>());
    setDepth(textTweens.Get());
}

void KeypadButton::AnimatePress() {
    if (FitSpriteToUnitSize* fit = fitTopSprite.Get())
        if (auto* conductor = fit->GetNode().GetComponent<TweenConductor>()) conductor->Activate("depress");
    if (TweenConductor* conductor = textTweens.Get()) conductor->Activate("depress");
}

void KeypadButton::PressFromKeyboard() {
    if (RespondToClick* responder = respondToClick.Get()) {
        responder->OnMouseDown();
        responder->OnMouseUp();
    }
}

void KeypadButton::OnKeypadPressed(const std::string& keyId) {
    if (keyId == listing.text) AnimatePress();
}

}  // namespace vexla
