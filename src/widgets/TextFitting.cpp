#include "widgets/TextFitting.h"

#include <cmath>

#include "layout/CustomBehaviour.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "platform/Platform.h"
#include "widgets/TextMeasureCache.h"

namespace vexla {

Vec2 ScreenFitterBoxInUnits(Vec2 dims, bool bands, bool minInches) {
    Vec2 box = bands ? ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners(dims)
                     : ScreenManager::RelativePosToUnitPos(dims);
    // Comes last because the minimum is applied to unit dimensions, not to the relative ones
    // passed in.
    if (minInches) box = ScreenManager::BoundUnitDimsForMinInches(box);
    return box;
}

Vec2 MeasureTextPixels(CustomBehaviour& fitter, TextMeasureCache& cache, const std::string& text) {
    auto* drawable = dynamic_cast<TextDrawable*>(fitter.GetDrawable());
    if (!drawable || text.empty()) return {0, 0};
    return cache.Measure(fitter.GetPlatform().Text(), drawable->font, drawable->fontSize, text);
}

Vec2 TextPixelsInWorld(CustomBehaviour& fitter, Vec2 pixels) {
    auto* drawable = dynamic_cast<TextDrawable*>(fitter.GetDrawable());
    if (!drawable) return {0, 0};
    const Vec2 s = pixels / TextDrawable::kTextPixelsPerUnit;
    // The drawable's own bounds for this size (see TextDrawable::LocalBounds).
    const float x = drawable->alignment == TextAlignment::Left    ? 0
                    : drawable->alignment == TextAlignment::Right ? -s.x
                                                                  : -s.x / 2;
    return WorldRectOf(fitter.GetNode(), {x, -s.y / 2, s.x, s.y}).Size();
}

Vec2 TextPixelsInOwnUnits(CustomBehaviour& fitter, Vec2 pixels) {
    const Vec3 scale = fitter.GetNode().WorldScale();
    if (scale.x == 0 || scale.y == 0) {
        // Under a parent of no size yet (a tile fitted to its cell only later in the same
        // frame) the world says nothing: the size in the node's own units is its drawn
        // size at local scale 1 all the same, and the text is fitted before it is shown.
        if (!dynamic_cast<TextDrawable*>(fitter.GetDrawable())) return {0, 0};
        const Vec3 local = fitter.GetNode().localScale;
        return {pixels.x / TextDrawable::kTextPixelsPerUnit * std::fabs(local.x),
                pixels.y / TextDrawable::kTextPixelsPerUnit * std::fabs(local.y)};
    }
    const Vec2 world = TextPixelsInWorld(fitter, pixels);
    return {world.x / scale.x, world.y / scale.y};
}

Vec2 MeasureTextInWorld(CustomBehaviour& fitter, TextMeasureCache& cache, const std::string& text) {
    auto* drawable = dynamic_cast<TextDrawable*>(fitter.GetDrawable());
    if (!drawable || text.empty()) return {0, 0};
    return TextPixelsInWorld(fitter, MeasureTextPixels(fitter, cache, text));
}

Vec2 MeasureTextInOwnUnits(CustomBehaviour& fitter, TextMeasureCache& cache, const std::string& text) {
    auto* drawable = dynamic_cast<TextDrawable*>(fitter.GetDrawable());
    if (!drawable || text.empty()) return {0, 0};
    return TextPixelsInOwnUnits(fitter, MeasureTextPixels(fitter, cache, text));
}

}  // namespace vexla
