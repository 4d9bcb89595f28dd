/*
 * Holds scripted input until the game reads it. Touches are kept twice: as a queue of events that
 * TakeTouchEvents hands over and empties, and as the list of fingers down, where each stays until
 * its Release. Keys and wheel motions last until EndFrame, the right button until ReleaseRight.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IInput.h"
#include "platform/Math.h"
#include "platform/Touch.h"

namespace vexla {

class FakeInput : public IInput {
public:
    // Scripted input, taken by the next tick.
    void Press(int id, Vec2 pixel);
    void Move(int id, Vec2 pixel);
    void Release(int id);
    void PressKey(const std::string& name) { keys.push_back(name); }
    void TurnWheel(Vec2 pixel, Vec2 scroll, bool modifier = false) { wheel.push_back({pixel, scroll, modifier}); }
    // The right mouse button: held at pixel, or released.
    void HoldRight(Vec2 pixel) { right = pixel; }
    void ReleaseRight() { right.reset(); }

    std::vector<TouchEvent> TakeTouchEvents() override;
    std::vector<Touch> Touches() const override { return down; }
    bool KeyPressed(std::string_view keyName) const override;
    // Touch events are left alone here: those not yet taken carry over into the next frame.
    void EndFrame() override {
        keys.clear();
        wheel.clear();
    }
    std::vector<WheelMotion> Wheel() const override { return wheel; }
    std::optional<Vec2> RightDrag() const override { return right; }

private:
    std::vector<TouchEvent> events;
    std::vector<Touch> down;
    std::vector<std::string> keys;
    std::vector<WheelMotion> wheel;
    std::optional<Vec2> right;
};

}  // namespace vexla
