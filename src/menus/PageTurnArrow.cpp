#include "menus/PageTurnArrow.h"

#include "layout/FitSpriteToScreenSize.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"

namespace vexla {

void PageTurnArrow::FitToRelativeScreenSize(Vec2 size) {
    relativeScreenSize = size;
    FitSpriteToScreenSize* fit = fitSprite.Get();
    if (!fit) return;
    fit->FitInsideRelativeScreenDims(size);
    ClickArea* area = GetClickArea();
    SpriteDrawable* sprite = fit->GetSpriteDrawable();
    if (!area || !sprite) return;
    // The arrow's node keeps scale 1, so the drawn size in world units is its local size.
    const Rect drawn = sprite->WorldBounds();
    area->size = {drawn.w, drawn.h};
}

void PageTurnArrow::ShowActive(bool active) {
    if (shownActive == active) return;
    shownActive = active;
    ActivateTween(active ? "showActive" : "showInactive");
}

}  // namespace vexla
