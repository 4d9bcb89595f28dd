/*
 * Builds sprites from textures and computes the bounds of sprites and texts. LoadSprite gets a
 * texture from the current platform and passes it through the MakeSprite overloads, which hand a
 * null texture back as a null sprite. Bounds start as a local rectangle in units around the node's
 * origin, which WorldRectOf turns into a world rectangle.
 */
#include "platform/Drawables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"

namespace vexla {

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved into the other overload, since the pointer is
    // null afterwards.
    const Rect r{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return MakeSprite(std::move(texture), r, pixelsPerUnit, pivot);
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Rect rect, float pixelsPerUnit, Vec2 pivot) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    // Zero, negative and NaN densities become 100, because the sprite's unit sizes divide by this
    // value.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    return s;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& resourcePath, float pixelsPerUnit, Vec2 pivot) {
    auto tex = Platform::Current().Resources().LoadTexture(resourcePath);
    if (!tex) {
        LogError("Could not load sprite: " + resourcePath);
        return nullptr;
    }
    return MakeSprite(std::move(tex), pixelsPerUnit, pivot);
}

Rect WorldRectOf(const Node& node, Rect local) {
    const Vec2 corners[4] = {{local.x, local.y}, {local.x + local.w, local.y},
                             {local.x, local.y + local.h}, {local.x + local.w, local.y + local.h}};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 w = node.TransformPoint({corners[i], 0}).xy();
        // The first corner sets all four extremes; otherwise the initial zeros would stretch the
        // bounds to the world origin. A 2 by 2 square turned 45 degrees gives a box about 2.83
        // wide.
        if (i == 0 || w.x < minX) minX = w.x;
        if (i == 0 || w.y < minY) minY = w.y;
        if (i == 0 || w.x > maxX) maxX = w.x;
        if (i == 0 || w.y > maxY) maxY = w.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect SpriteDrawable::LocalBounds() const {
    if (!sprite) return {};
    const Vec2 o = sprite->UnitOrigin(), s = sprite->UnitSize();
    return {o.x, o.y, s.x, s.y};
}

Rect SpriteDrawable::WorldBounds() const {
    if (!sprite) {
        const Vec3 p = GetNode().WorldPosition();
        return {p.x, p.y, 0, 0};
    }
    return WorldRectOf(GetNode(), LocalBounds());
}

Vec2 TextDrawable::UnitSize() const {
    if (text.empty()) return {0, 0};
    const Vec2 px = GetPlatform().Text().Measure(font, fontSize, text);
    return px / kTextPixelsPerUnit;
}

Rect TextDrawable::LocalBounds() const {
    const Vec2 s = UnitSize();
    // The node sits at the text's left edge, right edge or middle: for a width of 2, x is 0, -2 or
    // -1. Vertically the text is centred in every case.
    const float x = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Right ? -s.x : -s.x / 2;
    return {x, -s.y / 2, s.x, s.y};
}

Rect TextDrawable::WorldBounds() const { return WorldRectOf(GetNode(), LocalBounds()); }

}  // namespace vexla
