#pragma once
// A rectangle in the node's own space (size and offset) that takes touches. A press goes
// to the frontmost live, enabled area under the touch (smallest world z); the release
// goes to the area that took the press, wherever the finger is by then.
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vexla {

class ClickArea : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    std::function<void()> onPress;
    // releasedInside: the finger was over the area when it was lifted.
    std::function<void(bool releasedInside)> onRelease;

    // Whether the world point lies inside the area.
    bool Contains(Vec2 world) const;
    // The area's axis-aligned bounds in world space.
    Rect WorldBounds() const;
    // The centre of the area in world space.
    Vec2 WorldCentre() const;
};

}  // namespace vexla
