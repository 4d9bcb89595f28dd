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
void Finger(TouchEvent::Phase phase, int64_t fingerId, float x, float y);  // x, y in 0..1
void Key(const std::string& keyName, bool repeat = false);
void Text(const std::string& typed);
void Quit();
}  // namespace synthetic

}  // namespace vexla::sdl
