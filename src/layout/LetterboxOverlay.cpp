/*
 * Lays the four holders out as offsets from this node, from the current unit size; a holder that
 * is not set is skipped.
 */
#include "layout/LetterboxOverlay.h"

#include "layout/ScreenManager.h"

namespace vexla {

void LetterboxOverlay::FitToScreen() {
    // Twice the safe area: 10 × 18 units give 20 × 36.
    const Vec2 u = ScreenManager::RelativePosToUnitPos({2, 2});
    const struct {
        Node* holder;
        Vec2 relative;
    } holders[] = {{topBarHolder.Get(), {0, 0.5f}},
                   {bottomBarHolder.Get(), {0, -0.5f}},
                   {leftBarHolder.Get(), {-0.5f, 0}},
                   {rightBarHolder.Get(), {0.5f, 0}}};
    for (const auto& h : holders) {
        if (!h.holder) continue;
        h.holder->localPosition = Vec3(ScreenManager::RelativePosToUnitPos(h.relative), 0);
        h.holder->localScale = {u.x, u.y, h.holder->localScale.z};
    }
}

}  // namespace vexla
