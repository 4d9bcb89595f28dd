#include "platform/ClickArea.h"

#include "platform/Drawables.h"
#include "platform/Node.h"

namespace vexla {

bool ClickArea::Contains(Vec2 world) const {
    // Scaled to nothing on an axis, the area has no extent; the inverse transform would
    // map every point onto it.
    const Vec3 ws = GetNode().WorldScale();
    if (ws.x == 0 || ws.y == 0) return false;
    const Vec3 local = GetNode().InverseTransformPoint({world, GetNode().WorldPosition().z});
    const Rect r{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    return r.Contains(local.xy());
}

Rect ClickArea::WorldBounds() const {
    return WorldRectOf(GetNode(), {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y});
}

Vec2 ClickArea::WorldCentre() const { return GetNode().TransformPoint({offset, 0}).xy(); }

}  // namespace vexla
