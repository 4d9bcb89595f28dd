#pragma once
// The stickers of one pack on a grid of square cells under the pack's title: owned ones in
// their frames, missing ones as empty frames. A tap on an owned sticker brings it to the
// centre for a close-up while the others slide away; a second tap, or "Back to Gallery",
// sends it back. Stickers the last quiz awarded are animated into their new state.
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class StickerGalleryItem;

class StickerGalleryView : public CustomBehaviour {
public:
    static StickerGalleryView* instance;

    // The area the grid fills, relative screen dimensions, before the top banner is taken off.
    Vec2 relativeScreenDimsToFit;
    std::vector<Ref<StickerGalleryItem>> galleryItems;
    // A sticker is moving to or from the centre; selections wait until it has arrived.
    bool transitionIsActive = false;

    void Awake() override;
    void OnDestroy() override;
    ~StickerGalleryView() override;

    void GenerateGallery(const std::string& packId, const std::vector<std::string>& newlyAwardedStickerIds);
    void PositionGalleryElements();
    void FitToScreen() { PositionGalleryElements(); }
    void DismissGallery();
    // False, moving nothing, while another move is under way.
    bool ShowCentredItem(StickerGalleryItem& item);
    bool DismissCentredItem();
    // The item on screen for that sticker, or nothing.
    StickerGalleryItem* ItemForSticker(const std::string& stickerId) const;

    void OnGalleryItemSelected(const std::string& imagePath);
    void OnStickerTransitionComplete();
    void OnScreenResize() { FitToScreen(); }

    // Width ÷ height of the stickers' tiles (1 when there is none to measure).
    float TileAspect() const;

    VEXLA_MESSAGES(StickerGalleryView, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnGalleryItemSelected),
        VEXLA_EVENT_HANDLER(OnStickerTransitionComplete),
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
