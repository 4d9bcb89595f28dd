/*
 * Shows one awarded sticker that moves in with the "enter" tween, rocks, and moves out with
 * "leave". Callers supply the size, target, delay and listing; the tile is created on demand and
 * refitted whenever the size or listing changes. Once hasEmerged is set, the wait time is 0 and
 * the sticker can be snapped to its target.
 */
#include "stickers/views/AwardedStickerAnimation.h"

#include <algorithm>

#include "core/Instantiate.h"
#include "layout/ScreenManager.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "stickers/views/CompoundStickerTile.h"
#include "tween/OscillateRotation.h"
#include "tween/Tween.h"

namespace vexla {

void AwardedStickerAnimation::Start() {
    // Each sticker rocks at its own speed and out of step with the others.
    if (OscillateRotation* rock = oscillateRotation.Get()) {
        IRandom& random = GetPlatform().Random();
        // Scales the duration by 0.75 for a random value of 0 and by 1.25 for 1. This precedes the
        // next line, which picks the starting point within the new duration.
        rock->duration *= 0.75f + 0.5f * random.Value();
        rock->liveTime = random.Value() * rock->duration;
    }
    FitToScreen();
}

void AwardedStickerAnimation::FitToScreen() {
    if (CompoundStickerTile* tile = stickerTile.Get())
        tile->FitInsideUnitSize(ScreenManager::RelativePosToUnitPos(relativeScreenDims));
}

void AwardedStickerAnimation::ApplyRelativeScreenDims(Vec2 dims) {
    relativeScreenDims = dims;
    FitToScreen();
}

// The exit ends one unit to the left of the target at the same height: {0.5, 0.2} gives {-0.5,
// 0.2}. A missing tween is skipped.
void AwardedStickerAnimation::ApplyEmergeTarget(Vec2 pos) {
    if (Tween* enter = GetTween("enter")) enter->tweenPosition.endPos = pos;
    if (Tween* leave = GetTween("leave")) leave->tweenPosition.endPos = pos + Vec2{-1, 0};
}

void AwardedStickerAnimation::ApplyEmergeDelay(float delay) {
    if (Tween* enter = GetTween("enter")) enter->delay = delay;
}

void AwardedStickerAnimation::GenerateStickerTile() {
    // An existing tile is kept, so repeated calls do not stack up tiles under this node.
    if (!stickerTile) stickerTile = Instantiate<CompoundStickerTile>("CompoundStickerTile", &GetNode());
    FitToScreen();
}

void AwardedStickerAnimation::ApplyStickerPreset(const StickerListing& listing) {
    stickerListing = listing;
    GenerateStickerTile();
    if (CompoundStickerTile* tile = stickerTile.Get()) tile->ApplyStickerSource(listing);
    FitToScreen();
}

// Without a tile the data is dropped, not remembered, so the tile must be generated first.
void AwardedStickerAnimation::ApplySaveData(const StickerItemSaveData& data) {
    if (CompoundStickerTile* tile = stickerTile.Get()) tile->ApplySaveData(data);
}

// Adds the remaining delay to the unplayed part of the tween, with liveTime as a fraction: delay
// 1.5, delayTime 0.5, liveTime 0.25 and duration 2 give 1 + 0.75 * 2 = 2.5.
float AwardedStickerAnimation::TimeUntilSettled() {
    if (hasEmerged) return 0;
    Tween* enter = GetTween("enter");
    if (!enter) return 0;
    const float waitLeft = std::max(enter->delay - enter->delayTime, 0.0f);
    return waitLeft + (1 - enter->liveTime) * enter->duration;
}

void AwardedStickerAnimation::SnapToTargetIfEmerged() {
    if (!hasEmerged) return;
    Tween* enter = GetTween("enter");
    // While the tween is activated the position is left alone.
    if (!enter || enter->activated) return;
    const Vec2 at = enter->tweenPosition.ToUnits(enter->tweenPosition.endPos);
    Node& node = GetNode();
    // Only x and y come from the target; z is kept.
    node.localPosition = {at.x, at.y, node.localPosition.z};
}

void AwardedStickerAnimation::OnScreenResize() { FitToScreen(); }

void AwardedStickerAnimation::OnEmergeComplete() { hasEmerged = true; }

}  // namespace vexla
