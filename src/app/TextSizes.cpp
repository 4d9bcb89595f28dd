/*
 * Measures the visible texts of a draw list built afresh from the scene. The frame's camera turns
 * world bounds and font sizes into pixels, and the platform's screen density turns pixels into
 * inches. An empty result can mean no camera or no usable scale as well as no text.
 */
#include "app/TextSizes.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Drawables.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace vexla::app {

std::vector<DrawnTextSize> DrawnTextSizes(const Scene& scene) {
    std::vector<DrawnTextSize> out;
    const DrawList frame = DrawList::Build(scene);
    if (!frame.camera) return out;
    Platform& platform = scene.GetPlatform();
    const float upp = frame.camera->UnitsPerPixel();
    const float dpi = platform.Screen().Dpi();
    const Vec2 screen = platform.Screen().PixelSize();
    // Both are divisors below. Written as negated comparisons, the tests also turn away NaN, which
    // `upp <= 0` would let through.
    if (!(upp > 0) || !(dpi > 0)) return out;
    for (const DrawItem& item : frame.items) {
        const TextDrawable* text = item.text;
        if (!text || text->text.empty() || !(text->colour.a > 0.1f)) continue;
        // On screen, as the renderer places it (its drawn bounds in pixels).
        const Rect world = text->WorldBounds();
        const Vec2 a = frame.camera->WorldToScreen({world.x, world.y});
        const Vec2 b = frame.camera->WorldToScreen({world.x + world.w, world.y + world.h});
        // Min and max make the test independent of which corner lands left or top. A text that
        // only touches an edge is skipped; one partly inside counts.
        if (std::max(a.x, b.x) <= 0 || std::min(a.x, b.x) >= screen.x || std::max(a.y, b.y) <= 0 ||
            std::min(a.y, b.y) >= screen.y)
            continue;
        // The size the renderer rasterises it at (see SdlRenderer::DrawText).
        const float size = text->fontSize * std::fabs(item.scale.y) / (TextDrawable::kTextPixelsPerUnit * upp);
        DrawnTextSize drawn;
        drawn.text = text->text;
        // Zoom is already in the size: halving upp doubles it.
        drawn.capPixels = platform.Text().CapHeight(text->font, size);
        // For example, 24 pixels at 96 dpi are 0.25 inches.
        drawn.capInches = drawn.capPixels / dpi;
        out.push_back(std::move(drawn));
    }
    return out;
}

}  // namespace vexla::app
