#pragma once
// The screen: its size in pixels, its density and its safe area.
#include "platform/Math.h"

namespace vexla {

class IScreen {
public:
    virtual ~IScreen() = default;
    // Full screen (window) size in pixels.
    virtual Vec2 PixelSize() const = 0;
    // Dots per inch (a fallback where the platform reports none).
    virtual float Dpi() const = 0;
    // The part free of notches and system bars, in pixels from the bottom-left corner.
    virtual Rect SafeArea() const = 0;
    // Asks for a frame rate; the backend may ignore it.
    virtual void SetTargetFrameRate(int /*fps*/) {}
};

}  // namespace vexla
