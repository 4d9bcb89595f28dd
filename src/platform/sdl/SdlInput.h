/*
 * Gathers touches, keys, wheel turns and the right-button drag, which SdlMachine feeds in from SDL
 * events or injected input, for the game to read. SdlMachine turns SDL's positions into pixels
 * with y from the bottom first. Keys and wheel turns last until EndFrame, so it belongs after
 * their readers.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IInput.h"
#include "platform/Math.h"
#include "platform/Touch.h"

namespace vexla::sdl {

class SdlInput final : public IInput {
public:
    std::vector<TouchEvent> TakeTouchEvents() override;
    std::vector<Touch> Touches() const override { return down; }
    bool KeyPressed(std::string_view keyName) const override;
    // Leaves right set: a button held still sends no new event to restore it.
    void EndFrame() override {
        keys.clear();
        wheel.clear();
    }
    std::vector<WheelMotion> Wheel() const override { return wheel; }
    std::optional<Vec2> RightDrag() const override { return right; }
    void TurnWheel(const WheelMotion& motion) { wheel.push_back(motion); }
    // Mouse motion updates a drag already set but never starts one; nullopt ends it.
    void SetRightDrag(std::optional<Vec2> at) { right = at; }

    void Began(int id, Vec2 pixel);
    void Moved(int id, Vec2 pixel);
    void Ended(int id, std::optional<Vec2> pixel = std::nullopt);
    bool IsDown(int id) const;
    // Ends every touch (the window lost focus: no release would arrive).
    void EndAll();
    void Key(const std::string& keyName) { keys.push_back(keyName); }

    // Finger ids of SDL mapped to small touch ids from 1 (0 is the mouse).
    int IdForNewFinger(int64_t touchDevice, int64_t finger);
    std::optional<int> IdOfFinger(int64_t touchDevice, int64_t finger) const;
    // Called after Ended, as the finger's id is looked up first.
    void ForgetFinger(int64_t touchDevice, int64_t finger);

private:
    struct Finger {
        int64_t device, finger;
        int id;
    };
    std::vector<TouchEvent> events;
    std::vector<Touch> down;
    std::vector<std::string> keys;
    std::vector<Finger> fingers;
    std::vector<WheelMotion> wheel;
    std::optional<Vec2> right;
};

}  // namespace vexla::sdl
