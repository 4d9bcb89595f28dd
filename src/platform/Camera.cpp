/*
 * Converts between screen pixels and world units by measuring from the view's centre and applying
 * the single scale from UnitsPerPixel.
 */
#include "platform/Camera.h"

#include "platform/Node.h"
#include "platform/Platform.h"

namespace vexla {

float Camera::UnitsPerPixel() const {
    const Vec2 px = GetPlatform().Screen().PixelSize();
    // Half-height 5 on a screen 1000 pixels high gives 0.01. The same scale serves both axes, so
    // the view's width follows from the screen's proportions.
    return px.y > 0 ? 2 * orthographicSize / px.y : 0;
}

Vec2 Camera::ScreenToWorld(Vec2 pixel) const {
    const Vec2 px = GetPlatform().Screen().PixelSize();
    const float upp = UnitsPerPixel();
    const Vec3 c = GetNode().WorldPosition();
    return {c.x + (pixel.x - px.x / 2) * upp, c.y + (pixel.y - px.y / 2) * upp};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Vec2 px = GetPlatform().Screen().PixelSize();
    const float upp = UnitsPerPixel();
    // A scale of 0, as with a screen of no height, cannot be divided by.
    if (upp <= 0) return {0, 0};
    const Vec3 c = GetNode().WorldPosition();
    return {(world.x - c.x) / upp + px.x / 2, (world.y - c.y) / upp + px.y / 2};
}

Rect Camera::WorldView() const {
    const Vec2 px = GetPlatform().Screen().PixelSize();
    const float upp = UnitsPerPixel();
    const Vec3 c = GetNode().WorldPosition();
    return {c.x - px.x * upp / 2, c.y - px.y * upp / 2, px.x * upp, px.y * upp};
}

}  // namespace vexla
