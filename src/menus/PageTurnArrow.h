#pragma once
// One page-turn arrow of pack select: a round button at one side of the screen that fires
// "OnPageTurnPressed" with "-1" (left) or "1" (right). The left one is the right one's
// picture mirrored. It is dimmed on the page where it cannot turn any further.
#include <optional>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;
class RespondToClick;

class PageTurnArrow : public CustomBehaviour {
public:
    Vec2 relativeScreenSize;
    Ref<FitSpriteToScreenSize> fitSprite;
    Ref<Node> spriteHolder;
    Ref<RespondToClick> respondToClick;

    // Fits the arrow's picture to the size and its click area to the drawn picture.
    void FitToRelativeScreenSize(Vec2 size);
    // "showActive" or "showInactive", played only when the look changes, so a second
    // request for the same look does not flash the arrow.
    void ShowActive(bool active);
    std::optional<bool> ShownActive() const { return shownActive; }

private:
    std::optional<bool> shownActive;
};

}  // namespace vexla
