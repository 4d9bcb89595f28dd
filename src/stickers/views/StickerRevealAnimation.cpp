/*
 * Keeps the packet above a reserved box, tears it open once and deals the latest awarded stickers
 * onto grid cells. OpenPacket and Dismiss share isOpen, so whichever comes first sends the halves
 * away; only OpenPacket creates stickers. The grid and the click area both read the top fitter's
 * relativeScreenDims, so PlaceArea has to run before either is worked out. A resize repeats that
 * order for the packet and then moves the stickers already dealt.
 */
#include "stickers/views/StickerRevealAnimation.h"

#include <algorithm>

#include "core/Instantiate.h"
#include "core/MathTools.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "menus/GameMenuView.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/AwardedStickerAnimation.h"
#include "tween/OscillateRotation.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/RespondToClick.h"

namespace vexla {

void StickerRevealAnimation::Start() { FitToScreen(); }

GridDefinition StickerRevealAnimation::Grid(int count) const {
    const Vec2 area = fitTopPack ? fitTopPack->relativeScreenDims : Vec2{};
    return ScreenManager::OptimalGridForScreenDims(area, count, true);
}

void StickerRevealAnimation::PlaceArea() {
    // A small gap above the box and below the safe area's top.
    constexpr float kMargin = 0.02f;
    // The button there grows to the minimum touch size and stays inside the safe area.
    const float boxHeight = ScreenManager::BoundRelativeDimsForMinInches(keepClearOfDims).y;
    // Heights are shares of the screen with 0 at the centre and 0.5 at the top. A box 0.1 high
    // centred at -0.4 gives -0.4 + 0.05 + 0.02 = -0.33 as the lowest edge the area may have.
    const float clearAbove = ScreenManager::CentreInsideSafeArea(keepClearOfCentre.y, boxHeight) + boxHeight * 0.5f + kMargin;
    // With clearAbove at -0.1 the room is 0.5 - 0.02 + 0.1 = 0.58, which is used when
    // relativeAreaDims.y is 0.6. std::clamp requires that relativeAreaDims.y is not below 0.05.
    const float height = std::clamp(0.5f - kMargin - clearAbove, 0.05f, relativeAreaDims.y);
    // The area rises only if it must: -0.33 with height 0.6 gives -0.03, so the node stays at 0,
    // while -0.1 with height 0.58 gives 0.19.
    const float centreY = std::max(0.0f, clearAbove + height * 0.5f);
    const Vec2 area{relativeAreaDims.x, height};
    for (auto& fitter : pieceFitters)
        if (FitSpriteToScreenSize* fit = fitter.Get()) fit->FitInsideRelativeScreenDims(area);
    Node& node = GetNode();
    // Assigned rather than added, so repeated resizes do not accumulate; x and z keep their
    // values.
    node.localPosition.y = ScreenManager::RelativePosToUnitPos({0, centreY}).y;
}

void StickerRevealAnimation::FitToScreen() {
    PlaceArea();
    if (ClickArea* area = GetClickArea(); area && fitTopPack)
        area->size = ScreenManager::RelativePosToUnitPos(fitTopPack->relativeScreenDims);
    UpdateStickerPositions();
}

void StickerRevealAnimation::OnScreenResize() { FitToScreen(); }

void StickerRevealAnimation::OpenPacket() {
    if (isOpen) return;
    // Set before anything else happens, so a second request finds the packet open and deals no
    // second set.
    isOpen = true;
    TearOpen();
    GenerateStickers();
}

void StickerRevealAnimation::TearOpen() {
    // Its area takes no more touches either, so that it swallows none meant for what
    // comes next.
    if (RespondToClick* click = respondToClick.Get()) click->enabled = false;
    if (ClickArea* area = GetClickArea()) area->enabled = false;
    if (OscillateRotation* wiggle = sealedWiggle.Get()) wiggle->enabled = false;
    // Disabling the wiggle leaves the angle of its last frame, and the stickers are children of
    // this node, so without the reset they would come out tilted.
    GetNode().localRotation = 0;
    for (auto* conductor : {leftConductor.Get(), rightConductor.Get()})
        if (conductor) conductor->Activate("dismiss");
    if (SpriteDrawable* top = packetTop.Get()) top->visible = false;
}

void StickerRevealAnimation::GenerateStickers() {
    StickerCollectionManager* collection = StickerCollectionManager::instance;
    const std::string packId = GameMenuView::instance ? GameMenuView::instance->QuizPackId() : std::string();
    std::vector<std::pair<std::string, StickerListing>> listings;
    // An id with no listing in this pack is dropped here, before the count is taken, so it leaves
    // no gap in the grid.
    if (collection)
        for (const std::string& id : collection->lastAwardedStickers)
            if (const StickerListing* listing = collection->GetStickerListing(packId, id))
                listings.emplace_back(id, *listing);

    std::string shown;
    for (const auto& [id, listing] : listings) shown += (shown.empty() ? "" : ", ") + id;
    Log("Sticker packet opened in pack " + packId + ": " + (shown.empty() ? std::string("no stickers") : shown));

    const int n = static_cast<int>(listings.size());
    const GridDefinition g = Grid(n);
    DEBUG_gridDefinition = g;
    const std::vector<int> order = MathTools::FlipFloppingIndexList(n);
    const Vec2 cellDims = ScreenManager::UnitPosToRelativePos(g.unitCellSize);
    // The body uses collection without a check: when there is none, listings is empty and the loop
    // does not run.
    for (int i = 0; i < n; ++i) {
        auto* sticker = Instantiate<AwardedStickerAnimation>("AwardedStickerAnimation", &GetNode());
        if (!sticker) continue;
        // Each later sticker lies one unit further back, behind the packet and the ones before.
        sticker->GetNode().localPosition.z += static_cast<float>(i + 1);
        sticker->relativeScreenDims = cellDims;
        sticker->FitToScreen();
        sticker->ApplyStickerPreset(listings[i].second);
        // The frame says whether the copy is shiny; the badge how many the child owns now.
        if (const StickerItemSaveData* save = collection->GetStickerSaveData(packId, listings[i].first))
            sticker->ApplySaveData(*save);
        // The delay follows the order list, not the index: a sticker whose entry is 2 waits 2 ×
        // 0.3 = 0.6 seconds at the default interval. The list must hold an entry for each of the n
        // stickers.
        sticker->ApplyEmergeDelay(static_cast<float>(order[i]) * emergeInterval);
        if (static_cast<size_t>(i) < g.screenRelativeCellLocations.size())
            sticker->ApplyEmergeTarget(g.screenRelativeCellLocations[i]);
        awardedStickers.emplace_back(sticker);
    }
}

void StickerRevealAnimation::UpdateStickerPositions() {
    // Destroyed stickers go first, because the number left decides the grid and the loop below
    // dereferences each entry unchecked. If one of five has gone, the other four are laid out
    // afresh on a grid for four.
    std::erase_if(awardedStickers, [](const Ref<AwardedStickerAnimation>& s) { return !s; });
    if (awardedStickers.empty()) return;
    const GridDefinition g = Grid(static_cast<int>(awardedStickers.size()));
    DEBUG_gridDefinition = g;
    const Vec2 cellDims = ScreenManager::UnitPosToRelativePos(g.unitCellSize);
    for (size_t i = 0; i < awardedStickers.size(); ++i) {
        AwardedStickerAnimation& sticker = *awardedStickers[i];
        sticker.ApplyRelativeScreenDims(cellDims);
        if (i < g.screenRelativeCellLocations.size()) sticker.ApplyEmergeTarget(g.screenRelativeCellLocations[i]);
        // Comes after the new size and target, so that a snap uses the cell for the current
        // screen.
        sticker.SnapToTargetIfEmerged();
    }
}

float StickerRevealAnimation::TimeUntilStickersSettle() {
    float longest = 0;
    // The delays do not follow list order, so the last sticker in the list need not be the last to
    // land; hence the maximum over all of them.
    for (auto& sticker : awardedStickers)
        if (sticker) longest = std::max(longest, sticker->TimeUntilSettled());
    return longest;
}

void StickerRevealAnimation::Dismiss() {
    // A packet sent away unopened tears open without its stickers.
    if (!isOpen) {
        isOpen = true;
        TearOpen();
    }
    // A sticker still on its way out of the packet leaves from where it is.
    for (auto& sticker : awardedStickers) {
        if (!sticker) continue;
        sticker->StopTween("enter");
        sticker->ActivateTween("leave");
    }
    // The stickers are children of this node and go with it, so destroyDelay has to outlast both
    // their "leave" tweens and the halves' "dismiss" tweens, or these are cut short.
    GetScene().Destroy(&GetNode(), destroyDelay);
}

}  // namespace vexla
