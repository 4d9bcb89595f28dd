#pragma once
// One key on screen: a top face over a base, a label or an icon, and a click area that
// fires "OnKeypadPressed" with the key's text when a finger lands on it. Every key with
// the pressed text plays its "depress" animation, however the press came.
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"
#include "quizview/KeypadLayout.h"

namespace vexla {

class FitSpriteToUnitSize;
class RespondToClick;
class TweenConductor;

class KeypadButton : public CustomBehaviour {
public:
    Ref<TextDrawable> label;
    Ref<Node> textHolder;
    Ref<TweenConductor> textTweens;
    Ref<SpriteDrawable> topSprite;
    Ref<SpriteDrawable> bottomSprite;
    Ref<FitSpriteToUnitSize> fitTopSprite;
    Ref<FitSpriteToUnitSize> fitBottomSprite;
    Ref<RespondToClick> respondToClick;
    KeypadButtonListing listing;
    std::vector<KeypadButtonSpriteListing> keypadButtonSpriteListings;
    std::vector<KeyTextToSpriteMap> keyTextToSpriteMaps;
    Ref<SpriteDrawable> icon;
    // The desktop key that types this key's text; empty when none.
    std::string debugKey;
    // How far "depress" pushes the face down, as a fraction of one cell's height.
    float depressDepth = 0.1f;

    void PopulateButton(const KeypadButtonListing& newListing);
    void ApplyUnitDims(Vec2 unitDims);
    void AnimatePress();
    // A desktop key typed this key: the same as a finger landing on it.
    void PressFromKeyboard();

    void OnKeypadPressed(const std::string& keyId);

    VEXLA_MESSAGES(KeypadButton, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnKeypadPressed))
};

}  // namespace vexla
