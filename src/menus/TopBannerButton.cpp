#include "menus/TopBannerButton.h"

#include <algorithm>

#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "menus/GameMenuView.h"
#include "platform/ClickArea.h"

namespace vexla {

void TopBannerButton::FitToScreen() {
    FitSpriteToScreenSize* fit = iconFit.Get();
    if (!fit || !ScreenManager::instance) return;
    const float bannerHeight = GameMenuView::instance ? GameMenuView::instance->topBannerHeight : 0.1f;
    // The strip is at least a touch size tall; the icon is a little less than the strip,
    // but never less than a touch size itself.
    const float strip = ScreenManager::BoundUnitDimsForMinInches(ScreenManager::RelativePosToUnitPos({1, bannerHeight})).y;
    const float minimum = ScreenManager::BoundUnitDimsForMinInches({0, 0}).y;
    const float icon = std::max(strip * iconShare, minimum);
    const float margin = std::max((strip - icon) / 2, 0.0f);
    const Vec2 centre{-side * (icon / 2 + margin), -strip / 2};
    fit->GetNode().localPosition = {centre.x, centre.y, fit->GetNode().localPosition.z};
    fit->FitInsideRelativeScreenDims(ScreenManager::UnitPosToRelativePos({icon, icon}));
    if (ClickArea* area = GetClickArea()) {
        area->size = {icon, icon};
        area->offset = centre;
    }
}

}  // namespace vexla
