/*
 * Passes colour, size and anchor on to a sprite and its fitter; a call whose reference is unset
 * does nothing.
 */
#include "widgets/BackingBoxBanner.h"

#include "layout/FitSpriteToScreenSize.h"
#include "platform/Drawables.h"

namespace vexla {

void BackingBoxBanner::ApplyAlpha(float alpha) {
    if (SpriteDrawable* d = targetSpriteDrawable.Get()) d->tint.a = alpha;
}

void BackingBoxBanner::ApplyColour(Colour colour, float alpha) {
    SpriteDrawable* d = targetSpriteDrawable.Get();
    if (!d) return;
    d->tint = {colour.r, colour.g, colour.b, alpha == -1.0f ? colour.a : alpha};
}

void BackingBoxBanner::ApplySize(Vec2 size) {
    if (FitSpriteToScreenSize* fit = fitSprite.Get()) {
        // Stored as well as fitted, because ApplyAnchor refits from this value.
        fit->relativeScreenDims = size;
        fit->FitInsideRelativeScreenDims(size);
    }
}

void BackingBoxBanner::ApplyAnchor(Vec2 anchor) {
    if (FitSpriteToScreenSize* fit = fitSprite.Get()) {
        fit->anchor = anchor;
        // Nothing here switches this off again, so it also holds for later ApplySize calls.
        fit->useAnchor = true;
        fit->FitInsideRelativeScreenDims(fit->relativeScreenDims);
    }
}

}  // namespace vexla
