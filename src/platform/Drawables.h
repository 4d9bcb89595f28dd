#pragma once
// What gets drawn: sprites (a rectangle of a texture) and texts. Drawing happens in
// world-z order, larger z first, so a smaller z is in front.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vexla {

// A texture owned by the backend. handle is the backend's own object (none in tests).
struct Texture {
    std::string path;
    int width = 0;
    int height = 0;
    std::shared_ptr<void> handle;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  // pixels in the texture, x,y = top-left corner
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of the rect, from its bottom-left corner
    float pixelsPerUnit = 100;

    // The sprite's size in units at scale 1.
    Vec2 UnitSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // Bottom-left corner relative to the pivot, in units at scale 1.
    Vec2 UnitOrigin() const { return {-pivot.x * rect.w / pixelsPerUnit, -pivot.y * rect.h / pixelsPerUnit}; }
};

// The whole texture as a sprite.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                   Vec2 pivot = {0.5f, 0.5f});
// A rectangle of a texture as a sprite (rect in pixels, top-left origin).
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Rect rect, float pixelsPerUnit = 100,
                                   Vec2 pivot = {0.5f, 0.5f});
// Loads the picture at a resource path as a sprite; nullptr (with an error line) if it
// cannot be loaded.
std::shared_ptr<Sprite> LoadSprite(const std::string& resourcePath, float pixelsPerUnit = 100,
                                   Vec2 pivot = {0.5f, 0.5f});

class Drawable : public Component {
public:
    bool visible = true;
    // Drawn extent in world space (axis-aligned, rotation included).
    virtual Rect WorldBounds() const = 0;
    // Drawn extent in the node's local space at its own scale 1.
    virtual Rect LocalBounds() const = 0;
};

class SpriteDrawable : public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Colour tint = Colour::White();

    Rect WorldBounds() const override;
    Rect LocalBounds() const override;
};

enum class TextAlignment { Left, Centre, Right };

// Text measured in pixels at its font size is drawn at 1 unit per kTextPixelsPerUnit
// pixels (at node scale 1). Lines break only at "\n".
class TextDrawable : public Drawable {
public:
    static constexpr float kTextPixelsPerUnit = 100;

    std::string text;
    std::string font;  // resource path; empty = the game's default font
    float fontSize = 48;
    Colour colour = Colour::White();
    TextAlignment alignment = TextAlignment::Centre;

    // Size of the text in units at node scale 1 (from the platform's font metrics).
    Vec2 UnitSize() const;
    Rect WorldBounds() const override;
    Rect LocalBounds() const override;
};

// Axis-aligned world bounds of a local rectangle of a node.
Rect WorldRectOf(const class Node& node, Rect local);

}  // namespace vexla
