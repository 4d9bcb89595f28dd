#include "platform/ClickArea.h"

#include "platform/Drawables.h"
#include "platform/Node.h"

namespace vexla {

bool ClickArea::Contains(Vec2 world) const {
    const Vec3 local = GetNode().InverseTransformPoint({world, GetNode().WorldPosition().z});
    const Rect r{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    return r.Contains(local.xy());
}

Rect ClickArea::WorldBounds() const {
    return WorldRectOf(GetNode(), {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y});
}

Vec2 ClickArea::WorldCentre() const { return GetNode().TransformPoint({offset, 0}).xy(); }

}  // namespace vexla
