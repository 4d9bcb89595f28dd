#pragma once
// Orthographic camera. orthographicSize is half the height of the view in world units;
// the view is centred on the camera node's world position. Pixel positions count from
// the screen's bottom-left corner.
#include "platform/Component.h"
#include "platform/Math.h"

namespace vexla {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Colour backgroundColour{0.1f, 0.1f, 0.15f, 1};

    Vec2 ScreenToWorld(Vec2 pixel) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    // The view in world units.
    Rect WorldView() const;
};

}  // namespace vexla
