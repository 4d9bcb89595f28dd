/*
 * Interpolates in the tween's own space and converts to units only when writing to the node;
 * capturing the start runs the conversion the other way.
 */
#include "tween/TweenPosition.h"

#include "layout/ScreenManager.h"
#include "platform/Node.h"

namespace vexla {

Vec2 TweenPosition::ToUnits(Vec2 p) const {
    // With both flags set, useUnitDistance wins and relativeToBoundingBanners has no effect.
    if (useUnitDistance) return p;
    return relativeToBoundingBanners ? ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners(p)
                                     : ScreenManager::RelativePosToUnitPos(p);
}

Vec2 TweenPosition::FromUnits(Vec2 unit) const {
    if (useUnitDistance) return unit;
    return relativeToBoundingBanners ? ScreenManager::UnitPosToRelativePosRelativeToBoundingBanners(unit)
                                     : ScreenManager::UnitPosToRelativePos(unit);
}

void TweenPosition::CalculateStartSettings(Node& node) { startPos = FromUnits(node.localPosition.xy()); }

void TweenPosition::ApplyToNode(Node& node, float t) {
    // Only x and y are written, so z stays free for whoever sets the depth.
    const Vec2 p = ToUnits(Lerp(startPos, endPos, t));
    node.localPosition.x = p.x;
    node.localPosition.y = p.y;
}

}  // namespace vexla
