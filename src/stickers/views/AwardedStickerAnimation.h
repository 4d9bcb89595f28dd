#pragma once
// One sticker of the packet opened after a quiz: it comes out of the packet ("enter", after
// its delay), settles on its cell of the grid and rocks gently from side to side; "leave"
// slides it out to the left. It holds the sticker's tile.
#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "stickers/StickerCollectionSaveData.h"
#include "stickers/StickerCollectionSource.h"

namespace vexla {

class CompoundStickerTile;
class OscillateRotation;
class Tween;

class AwardedStickerAnimation : public CustomBehaviour {
public:
    // The sticker's grid cell, relative screen dimensions.
    Vec2 relativeScreenDims;
    Ref<CompoundStickerTile> stickerTile;
    StickerListing stickerListing;
    Ref<OscillateRotation> oscillateRotation;
    // Set once "enter" has brought the sticker to its cell.
    bool hasEmerged = false;

    // Random speed (0.75 to 1.25 of the template's) and phase of the rocking, then the fit.
    void Start() override;
    void FitToScreen();
    void ApplyRelativeScreenDims(Vec2 dims);
    // The cell's centre (relative screen position): where "enter" ends; "leave" ends one
    // safe-area width to the left of it.
    void ApplyEmergeTarget(Vec2 pos);
    void ApplyEmergeDelay(float delay);
    void ApplyStickerPreset(const StickerListing& listing);
    // Shows the sticker's frame (standard or shiny) and copy count.
    void ApplySaveData(const StickerItemSaveData& data);
    void GenerateStickerTile();
    // Seconds from now until "enter" has brought the sticker to its cell (0 once it has).
    float TimeUntilSettled();
    // Puts the sticker on its cell at once, when "enter" has already finished.
    void SnapToTargetIfEmerged();

    void OnScreenResize();
    // Node message from the "enter" tween when it completes.
    void OnEmergeComplete();

    VEXLA_MESSAGES(AwardedStickerAnimation, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize),
        VEXLA_HANDLER(OnEmergeComplete))
};

}  // namespace vexla
