#include "scene/BackgroundSprite.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace vexla {

void BackgroundSprite::Start() { Cover(); }

void BackgroundSprite::Update(float) { Cover(); }

void BackgroundSprite::Cover() {
    Camera* cam = GetScene().MainCamera();
    auto* drawable = GetComponent<SpriteDrawable>();
    if (!cam || !drawable) return;
    const Vec2 px = GetPlatform().Screen().PixelSize();
    const int w = std::max(1, static_cast<int>(px.x)), h = std::max(1, static_cast<int>(px.y));
    // Rasterise again only when the screen size changed.
    if (w != rasterWidth || h != rasterHeight || !drawable->sprite) {
        rasterWidth = w;
        rasterHeight = h;
        // Rasterise at the larger side so the picture stays sharp when it covers the view.
        const int side = std::max(w, h);
        auto tex = GetPlatform().Resources().LoadSvgTexture(resourcePath, side, side);
        drawable->sprite = MakeSprite(tex);
    }
    if (!drawable->sprite) return;
    const Rect view = cam->WorldView();
    const Vec2 size = drawable->sprite->UnitSize();
    if (size.x <= 0 || size.y <= 0) return;
    auto& node = GetNode();
    node.SetWorldPosition({view.Centre(), depth});
    // Cover the view uniformly (the picture keeps its proportions; the overflow is cut off).
    const float scale = std::max(view.w / size.x, view.h / size.y);
    node.localScale = {scale, scale, 1};
}

}  // namespace vexla
