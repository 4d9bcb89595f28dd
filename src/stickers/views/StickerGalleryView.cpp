#include "stickers/views/StickerGalleryView.h"

#include <algorithm>

#include "core/Instantiate.h"
#include "layout/ScreenManager.h"
#include "menus/GameMenuView.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/CompoundStickerTile.h"
#include "stickers/views/StickerGalleryItem.h"
#include "tween/Tween.h"

namespace vexla {

StickerGalleryView* StickerGalleryView::instance = nullptr;

namespace {
// The share of its area's height that the grid (and the close-up) takes.
constexpr float kGridShare = 0.95f;
constexpr float kStickerShareOfCell = 0.92f;
}  // namespace

void StickerGalleryView::Awake() { instance = this; }

void StickerGalleryView::OnDestroy() {
    if (instance == this) instance = nullptr;
}

StickerGalleryView::~StickerGalleryView() {
    if (instance == this) instance = nullptr;
}

void StickerGalleryView::GenerateGallery(const std::string& packId,
                                         const std::vector<std::string>& newlyAwardedStickerIds) {
    // A move that was cut short by leaving the gallery never reported its end; a new
    // gallery starts with no move under way, so its close-ups are not blocked.
    transitionIsActive = false;
    StickerCollectionManager* collection = StickerCollectionManager::instance;
    const PictureBundleSource* pack = collection ? collection->GetPictureBundle(packId) : nullptr;
    if (!pack) return;

    const size_t n = pack->stickers.size();
    int awardedSoFar = 0;
    size_t i = 0;
    for (const auto& [stickerId, listing] : pack->stickers) {
        const float delay = 0.5f * static_cast<float>(n - i) / static_cast<float>(n);
        ++i;
        auto* item = Instantiate<StickerGalleryItem>("StickerGalleryItem", &GetNode());
        if (!item) continue;
        item->ApplyStickerPreset(stickerId, listing);
        Tween* enter = item->GetTween("enter");
        if (enter) enter->delay = delay;
        if (Tween* leave = item->GetTween("leave")) leave->delay = delay;

        StickerItemSaveData saveData;
        if (const StickerItemSaveData* stored = collection->GetStickerSaveData(packId, stickerId)) saveData = *stored;
        const bool isNew = std::find(newlyAwardedStickerIds.begin(), newlyAwardedStickerIds.end(), stickerId) !=
                           newlyAwardedStickerIds.end();
        float pulseDelay = 0;
        if (isNew) {
            // It pulses once it has arrived, 0.3 s after the award before it in the pack.
            pulseDelay = static_cast<float>(awardedSoFar) * 0.3f + delay + (enter ? enter->duration : 0);
            ++awardedSoFar;
        }
        item->ApplySaveData(saveData, isNew, pulseDelay);
        galleryItems.emplace_back(item);
    }
    if (!galleryItems.empty() && galleryItems.back()) galleryItems.back()->AddEnterSound("short_swoosh", 0.4f);
    PositionGalleryElements();
}

void StickerGalleryView::PositionGalleryElements() {
    if (galleryItems.empty()) return;
    Vec2 c{0, 0};
    Vec2 d = relativeScreenDimsToFit;
    Bounds closeUp{{0, 0}, {1, 1}};
    if (GameMenuView* menu = GameMenuView::instance) {
        c = menu->AdjustRelativePositionDueToTopBanner(c);
        d = menu->AdjustRelativeDimsDueToTopBanner(d);
        menu->KeepAreaBetweenPromptAndStrip(c, d);
        closeUp = menu->CloseUpArea();
    }
    // A little air between the stickers and the strips above and below them.
    d.y *= kGridShare;
    // The close-up keeps clear of the banners above and below it.
    closeUp.size.y *= kGridShare;
    // The grid is found for cells of the stickers' own shape (taller than wide), not for
    // squares: a sticker in a square cell leaves a fifth of it empty, and one fitted to a
    // taller cell reaches into the next row. The cells are then packed around the centre.
    const float aspect = TileAspect();
    const Vec2 area = ScreenManager::RelativePosToUnitPos(d);
    const GridDefinition g =
        ScreenManager::OptimalGridForUnitDims({area.x / aspect, area.y}, static_cast<int>(galleryItems.size()), true);
    const float s = std::min(g.unitCellSize.x, g.unitCellSize.y);
    const Vec2 unitCell{s * aspect, s};
    const Vec2 grid = ScreenManager::UnitPosToRelativePos({g.gridDimension.x * unitCell.x, g.gridDimension.y * unitCell.y});
    // Each sticker keeps a little space around it in its cell, for its badge and frame.
    const Vec2 cell = ScreenManager::UnitPosToRelativePos(unitCell * kStickerShareOfCell);
    for (size_t i = 0; i < galleryItems.size() && i < g.internalRelativeCellLocations.size(); ++i) {
        StickerGalleryItem* item = galleryItems[i].Get();
        if (!item) continue;
        const Vec2 at = g.internalRelativeCellLocations[i];
        const Vec2 p{c.x + grid.x * at.x, c.y + grid.y * at.y};
        item->relativeScreenDims = cell;
        item->ApplyEnterTween(p + Vec2{-1, 0}, p);
        item->ApplyLeaveTween(p, p + Vec2{1, 0});
        item->ApplyRelativeTargetPosition(p);
        item->ApplyCloseUpArea(closeUp.centre, closeUp.size);
        item->UpdateCentreViewScale();
    }
}

float StickerGalleryView::TileAspect() const {
    for (const auto& item : galleryItems)
        if (item && item->stickerTile) {
            const Vec2 dims = item->stickerTile->rawDims;
            if (dims.x > 0 && dims.y > 0) return dims.x / dims.y;
        }
    return 1;
}

void StickerGalleryView::DismissGallery() {
    for (auto& ref : galleryItems) {
        StickerGalleryItem* item = ref.Get();
        if (!item) continue;
        item->StopTakingTaps();
        // One that has not come on screen yet goes at once rather than crossing it.
        if (item->TweenYetToMove("enter")) {
            item->GetNode().GetScene().Destroy(&item->GetNode());
            continue;
        }
        if (item->isShowingInCentre) {
            if (Tween* t = item->GetTween("leaveFromCentre")) t->tweenScale.fromScale = item->GetStartScaleForReturnTween();
            item->ActivateTween("leaveFromCentre");
            Node& node = item->GetNode();
            Vec3 world = node.WorldPosition();
            world.z -= 3;
            node.SetWorldPosition(world);
        } else if (Tween* leave = item->GetTween("leave")) {
            leave->tweenPosition.startPos = ScreenManager::UnitPosToRelativePos(item->GetNode().localPosition.xy());
            leave->destroyOnComplete = true;
            item->ActivateTween("leave");
        }
    }
    galleryItems.clear();
}

StickerGalleryItem* StickerGalleryView::ItemForSticker(const std::string& stickerId) const {
    for (const auto& item : galleryItems)
        if (item && item->stickerId == stickerId) return item.Get();
    return nullptr;
}

void StickerGalleryView::OnGalleryItemSelected(const std::string& imagePath) {
    StickerGalleryItem* chosen = nullptr;
    for (const auto& item : galleryItems)
        if (item && item->stickerListing.image == imagePath) chosen = item.Get();
    if (!chosen || chosen->saveData.awardedCount == 0) return;
    GameMenuView* menu = GameMenuView::instance;
    // The menus' view follows what is on screen: a tap refused while another sticker is
    // moving opens no close-up and reports none. A second tap on a sticker already on its
    // way back reports the gallery again.
    if (!chosen->isShowingInCentre) {
        if (ShowCentredItem(*chosen) && menu) menu->LogGalleryItemSelected(chosen->stickerListing.name);
    } else if (DismissCentredItem() || chosen->IsReturningFromCentre()) {
        if (menu) menu->LogGalleryItemDeselected();
    }
}

bool StickerGalleryView::ShowCentredItem(StickerGalleryItem& item) {
    if (transitionIsActive) return false;
    transitionIsActive = true;
    item.MoveIntoCentre();
    for (auto& other : galleryItems) {
        if (!other || other.Get() == &item) continue;
        if (Tween* leave = other->GetTween("leave")) leave->destroyOnComplete = false;
        other->ActivateTween("leave");
    }
    if (GameMenuView::instance) GameMenuView::instance->ShowDismissStickerButton();
    return true;
}

bool StickerGalleryView::DismissCentredItem() {
    if (transitionIsActive) return false;
    transitionIsActive = true;
    for (auto& item : galleryItems) {
        if (!item) continue;
        if (item->isShowingInCentre) item->ReturnFromCentre();
        else item->ActivateTween("enter");
    }
    if (GameMenuView::instance) GameMenuView::instance->ShowGalleryButtons();
    return true;
}

void StickerGalleryView::OnStickerTransitionComplete() { transitionIsActive = false; }

}  // namespace vexla
