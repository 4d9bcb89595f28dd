#pragma once
#include <cstdint>
#include <string>

#include "platform/Touch.h"

namespace vexla::sdl {

// Synthetic SDL events put in the queue as if the machine sent them, for tests of the
// event handling (coordinates in window points, y from the top, as SDL has them).
namespace synthetic {
void MouseButton(bool pressed, int x, int y, bool fromTouch = false, bool leftButton = true);
void MouseMotion(int x, int y, bool fromTouch = false);
// x, y in 0..1; fromMouse makes the copy of the mouse that SDL can send as a finger.
void Finger(TouchEvent::Phase phase, int64_t fingerId, float x, float y, bool fromMouse = false);
void Wheel(float x, float y, int mouseX, int mouseY, bool flipped = false);
void Key(const std::string& keyName, bool repeat = false);
void Text(const std::string& typed);
void Quit();
}  // namespace synthetic

}  // namespace vexla::sdl
