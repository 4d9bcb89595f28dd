#pragma once
// Touches and key presses.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Touch.h"
#include "platform/Wheel.h"

namespace vexla {

class IInput {
public:
    virtual ~IInput() = default;
    // Touch changes since the last call, in the order they happened.
    virtual std::vector<TouchEvent> TakeTouchEvents() = 0;
    // Every touch down now, in the order the fingers went down.
    virtual std::vector<Touch> Touches() const = 0;
    // Keys pressed in this frame, by name ("Escape", "Return", "F12", "s", …).
    virtual bool KeyPressed(std::string_view keyName) const = 0;
    // Called by the scene at the end of every tick: forgets this frame's key presses.
    virtual void EndFrame() = 0;
    // Desktop pointer: wheel motions in this frame (forgotten at EndFrame), and where the
    // pointer is while its right button is held. A touch screen has neither.
    virtual std::vector<WheelMotion> Wheel() const { return {}; }
    virtual std::optional<Vec2> RightDrag() const { return std::nullopt; }
};

}  // namespace vexla
