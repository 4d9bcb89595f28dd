/*
 * Fits the sprite from the public fields and refits when they change: each fit records its
 * settings in appliedBox and Update compares the fields with that record, so other code can set a
 * field without calling a method.
 */
#include "layout/FitSpriteToUnitSize.h"

#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "platform/Log.h"

namespace vexla {

void FitSpriteToUnitSize::Start() { FitInsideUnitDims(unitDims); }

void FitSpriteToUnitSize::OnScreenResize() {
    if (enabled) FitInsideUnitDims(unitDims);
}

void FitSpriteToUnitSize::Update(float) {
    if (appliedBox.Changed(unitDims, fitStyle, enforceMinimumInches, useAnchor, anchor)) FitInsideUnitDims(unitDims);
}

void FitSpriteToUnitSize::FitInsideUnitDims(Vec2 dims) {
    unitDims = dims;
    // Recorded before the sprite check, so that Update does not log a missing sprite again every
    // frame.
    appliedBox.Remember(unitDims, fitStyle, enforceMinimumInches, useAnchor, anchor);
    GetNode().localScale = Vec3::One();
    SpriteDrawable* drawable = GetSpriteDrawable();
    if (!drawable || !drawable->sprite) {
        Log("FitSpriteToUnitSize.FitInsideUnitDims NO SPRITE!!!");
        return;
    }
    const Vec2 box = enforceMinimumInches ? ScreenManager::BoundUnitDimsForMinInches(dims) : dims;
    FitSpriteToUnitBox(*this, box, fitStyle, useAnchor, anchor);
}

}  // namespace vexla
