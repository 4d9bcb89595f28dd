#include "scene/BackgroundSprite.h"

#include <algorithm>

#include "analytics/AnalyticsManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace vexla {

void BackgroundSprite::Start() { Cover(); }

void BackgroundSprite::Update(float) { Cover(); }

void BackgroundSprite::OnSpecialUserTypeChanged() {
    auto* drawable = GetComponent<SpriteDrawable>();
    if (!drawable) return;
    const SpecialUserType type = AnalyticsManager::instance ? AnalyticsManager::instance->specialUserType : SpecialUserType::NONE;
    drawable->tint = type == SpecialUserType::DEV_ENVIRONMENT ? devEnvColour
                     : type == SpecialUserType::TESTER        ? testerColour
                                                              : Colour::White();
}

void BackgroundSprite::Cover() {
    Camera* cam = GetScene().MainCamera();
    auto* drawable = GetComponent<SpriteDrawable>();
    if (!cam || !drawable) return;
    const Vec2 px = GetPlatform().Screen().PixelSize();
    const int w = std::max(1, static_cast<int>(px.x)), h = std::max(1, static_cast<int>(px.y));
    // Rasterise again only when the screen size changed. The picture keeps its proportions
    // inside the box asked for, so ask again with a box large enough to cover the screen:
    // the picture is then drawn at its raster size, sharp.
    // A picture that cannot be drawn is not asked for again (it would fail, and log, every
    // frame): the camera's plain sky colour shows instead.
    if (pictureBroken) return;
    if (w != rasterWidth || h != rasterHeight || !drawable->sprite) {
        rasterWidth = w;
        rasterHeight = h;
        auto& resources = GetPlatform().Resources();
        auto tex = resources.LoadSvgTexture(resourcePath, w, h);
        if (!tex || tex->width <= 0 || tex->height <= 0) {
            pictureBroken = true;
            drawable->sprite = nullptr;
            LogWarning("The background picture " + resourcePath + " cannot be drawn: showing a plain sky");
            return;
        }
        {
            const float cover = std::max(static_cast<float>(w) / tex->width, static_cast<float>(h) / tex->height);
            if (cover > 1.01f)
                if (auto big = resources.LoadSvgTexture(resourcePath, static_cast<int>(tex->width * cover + 0.5f),
                                                        static_cast<int>(tex->height * cover + 0.5f)))
                    tex = big;
        }
        drawable->sprite = MakeSprite(tex);
    }
    if (!drawable->sprite) return;
    const Rect view = cam->WorldView();
    const Vec2 size = drawable->sprite->UnitSize();
    if (size.x <= 0 || size.y <= 0) return;
    auto& node = GetNode();
    // Cover the view uniformly. What overflows is cut off mostly at the top: the picture's
    // point a little above its bottom edge meets the view's point at the same height, so
    // in landscape some ground stays on screen below the sky.
    constexpr float kAnchor = 0.15f;
    const float scale = std::max(view.w / size.x, view.h / size.y);
    const float height = size.y * scale;
    node.localScale = {scale, scale, 1};
    node.SetWorldPosition({view.Centre().x, view.y + kAnchor * (view.h - height) + height / 2, depth});
}

}  // namespace vexla
