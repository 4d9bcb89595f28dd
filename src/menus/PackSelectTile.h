#pragma once
// One sticker pack on the pack select page: a one-unit-square card with the pack's title,
// its picture and, when unlocked, how many of its stickers the child owns ("5 of 12").
// A locked pack shows a locked card and picture, takes no taps and, when it is the next
// pack to unlock, says how many more stickers it needs. The node is scaled to its cell.
#include <memory>
#include <string>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToUnitSize;
class RespondToClick;
class Tween;
struct Sprite;

class PackSelectTile : public CustomBehaviour {
public:
    Ref<TextDrawable> titleText;
    Ref<TextDrawable> statusText;
    Ref<TextDrawable> unlockText;
    // −1 or 1: the side the tile slides in from.
    int enterSide = -1;
    Ref<FitSpriteToUnitSize> fitPreview;
    // Size of the tile's cell, relative screen dimensions.
    Vec2 relativeScreenDims{0, 0};
    std::string packId;
    Ref<RespondToClick> respondToClick;
    std::shared_ptr<Sprite> lockedSprite;
    std::shared_ptr<Sprite> unlockedSprite;
    std::shared_ptr<Sprite> lockedPreviewSprite;
    Ref<SpriteDrawable> border;
    Ref<SpriteDrawable> preview;
    // The node the "pulse" scales; the tile's own node keeps the cell's scale.
    Ref<Node> body;
    // False while its "enter" still waits for its delay: the tile has not been seen yet.
    bool HasBegunToEnter();

    // Shows the pack: title, border, picture and the status or unlock text.
    void ApplyPackId(const std::string& packId);
    void ApplyScreenDims(Vec2 dims);
    void FitToScreen();
    void OnScreenResize() { FitToScreen(); }
    void OnTweenComplete(Tween* tween);

    // The unlock line of a locked pack that n more distinct stickers open.
    static std::string UnlockText(int stickersNeeded);

    VEXLA_MESSAGES(PackSelectTile, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize),
        VEXLA_EVENT_HANDLER(OnTweenComplete))

private:
    void FitTexts();
    bool entered = false;
};

}  // namespace vexla
