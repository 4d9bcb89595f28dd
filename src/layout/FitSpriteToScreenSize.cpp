/*
 * Converts a relative box to units, raises it to the minimum size if asked, and scales the node by
 * the ratio of box to sprite. Start, a resize and changed settings all lead to
 * FitInsideRelativeScreenDims, which records the settings it used; Update compares against that
 * record, so an unchanged frame causes no refit. FitSpriteToUnitBox does the final scaling and
 * placing for whichever behaviour it is given.
 */
#include "layout/FitSpriteToScreenSize.h"

#include "layout/ScreenManager.h"
#include "platform/Drawables.h"

namespace vexla {

bool FitSpriteToUnitBox(CustomBehaviour& fitter, Vec2 box, FitStyle style, bool useAnchor, Vec2 anchor) {
    SpriteDrawable* drawable = fitter.GetSpriteDrawable();
    if (!drawable || !drawable->sprite) return false;
    const Vec2 own = drawable->sprite->UnitSize();
    // Guards the divisions below; on this return the node's scale and position are untouched.
    if (own.x <= 0 || own.y <= 0) return false;
    Node& node = fitter.GetNode();
    node.localScale = ScaleForFitStyle(style, box.x / own.x, box.y / own.y);
    if (useAnchor) {
        // Assigns the position instead of adding to it, so repeated fits do not drift: an anchor
        // of 0.5 at scale 2 gives 1 each time.
        node.localPosition.x = anchor.x * node.localScale.x;
        node.localPosition.y = anchor.y * node.localScale.y;
    }
    return true;
}

void FitSpriteToScreenSize::Start() { FitInsideRelativeScreenDims(relativeScreenDims); }

void FitSpriteToScreenSize::OnScreenResize() {
    if (enabled) FitInsideRelativeScreenDims(relativeScreenDims);
}

void FitSpriteToScreenSize::Update(float) {
    if (appliedBox.Changed(relativeScreenDims, fitStyle, enforceMinimumInches, useAnchor, anchor,
                           relativeToBoundingBanners))
        FitInsideRelativeScreenDims(relativeScreenDims);
}

void FitSpriteToScreenSize::FitInsideRelativeScreenDims(Vec2 dims) {
    relativeScreenDims = dims;
    // Recorded after dims is stored, so the next Update compares equal; recording the old dims
    // would make it fit a second time.
    appliedBox.Remember(relativeScreenDims, fitStyle, enforceMinimumInches, useAnchor, anchor, relativeToBoundingBanners);
    GetNode().localScale = Vec3::One();
    Vec2 box = relativeToBoundingBanners ? ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners(dims)
                                         : ScreenManager::RelativePosToUnitPos(dims);
    if (enforceMinimumInches) box = ScreenManager::BoundUnitDimsForMinInches(box);
    FitSpriteToUnitBox(*this, box, fitStyle, useAnchor, anchor);
}

}  // namespace vexla
