#pragma once
// A coloured band (a sprite fitted to relative screen dimensions) that sits behind texts
// and buttons: prompt banners, the top banner and the alert rows.
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;

class BackingBoxBanner : public CustomBehaviour {
public:
    Ref<SpriteDrawable> targetSpriteDrawable;
    Ref<FitSpriteToScreenSize> fitSprite;

    // Keeps r, g, b; takes alpha.
    void ApplyAlpha(float alpha);
    // r, g, b of colour with alpha; an alpha of exactly −1 keeps colour's own alpha.
    void ApplyColour(Colour colour, float alpha);
    void ApplySize(Vec2 size);
    void ApplyAnchor(Vec2 anchor);
};

}  // namespace vexla
