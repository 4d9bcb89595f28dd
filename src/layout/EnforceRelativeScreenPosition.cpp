/*
 * Converts the relative position to units and writes only the node's x and y, so its depth stays
 * as set.
 */
#include "layout/EnforceRelativeScreenPosition.h"

#include "layout/ScreenManager.h"

namespace vexla {

void EnforceRelativeScreenPosition::FitToScreen() {
    applied.Remember(screenPosition);
    const Vec2 p = ScreenManager::RelativePosToUnitPos(screenPosition);
    GetNode().localPosition.x = p.x;
    GetNode().localPosition.y = p.y;
}

}  // namespace vexla
