#pragma once
// One frame's drawing, decided by the engine so that a backend only rasterises it: the
// visible sprites and texts of the active tree that the main camera may see, in the order
// they are drawn (larger world z first, tree order among equal z), each with its world
// transform. What draws nothing (no texture, an empty text, full transparency) and what
// lies well off screen is left out. Signature() sums the list up, so that two frames can
// be compared cheaply (a frame equal to the last needs no drawing). The list points into
// the scene: use it before the scene ticks again.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace vexla {

class Camera;
class Scene;
class SpriteDrawable;
class TextDrawable;

struct DrawItem {
    // Exactly one of the two is set.
    const SpriteDrawable* sprite = nullptr;
    const TextDrawable* text = nullptr;
    Vec3 position;       // world position of the drawable's node (its pivot)
    Vec3 scale;          // world scale
    float rotation = 0;  // world z rotation, degrees counter-clockwise
};

class DrawList {
public:
    // What the scene's main camera shows now. Without a camera: the background only.
    static DrawList Build(const Scene& scene);

    const Camera* camera = nullptr;
    Colour background = Colour::Black();
    Vec2 screenPixels;
    std::vector<DrawItem> items;

    // A digest of everything that decides the frame's pixels: the screen, the camera and
    // each item's sprite or text, colour and transform. Equal lists give equal signatures.
    // Sprites count by where they land in whole pixels (a turned one by its angle in steps
    // of about a pixel at its rim), so movement too small to see changes nothing.
    uint64_t Signature() const;
    // The same with every transform exactly as it is: it changes with any movement, however
    // small, so that a loop can tell "nothing moves" from "moving, but not a pixel yet".
    uint64_t ExactSignature() const;

private:
    uint64_t Digested(bool exact) const;
};

}  // namespace vexla
