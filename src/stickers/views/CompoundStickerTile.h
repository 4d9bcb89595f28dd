#pragma once
// A sticker as it is drawn everywhere: a frame, the picture cropped to a fixed shape, the
// name, and a badge with the number of copies owned. The frame tells the state: standard,
// shiny, or empty for a sticker not owned yet (then the picture is hidden and the name is
// half transparent). Also the copy-count badge and the outline flash of a changed sticker.
#include <memory>
#include <vector>

#include "layout/CustomBehaviour.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/FitSpriteToUnitSize.h"
#include "platform/Drawables.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "stickers/StickerCollectionSaveData.h"
#include "stickers/StickerCollectionSource.h"
#include "tween/TweenConductor.h"
#include "widgets/FitTextToUnitSizeWithLineBreaks.h"

namespace vexla {

// The rectangle (pixels from the texture's bottom-left corner) of a w × h picture cropped,
// centred, to the shape proportions.x : proportions.y.
Rect CentredCropRect(int width, int height, Vec2 proportions);

class StickerCopyCountHolder : public CustomBehaviour {
public:
    Ref<SpriteDrawable> outline;
    Ref<SpriteDrawable> backing;
    Ref<Drawable> countDrawable;
    Ref<TextDrawable> countText;
    bool showing = false;
    std::vector<Ref<TweenConductor>> tweenConductors;

    // The badge shows for more than one copy, with the count.
    void ApplyStickerCount(int count);
    // Fade the badge out or in; nothing when it is not shown.
    void FadeOut();
    void FadeIn();

private:
    void Fade(const char* tweenId);
};

class CompoundStickerTile : public CustomBehaviour {
public:
    Ref<SpriteDrawable> frame;
    Ref<TextDrawable> titleText;
    Ref<SpriteDrawable> picture;
    StickerListing sourceSticker;
    Ref<FitSpriteToUnitSize> fitSprite;
    Ref<FitTextToUnitSizeWithLineBreaks> fitText;
    Vec2 rawDims{1, 1.25f};
    std::shared_ptr<Sprite> standardBorder, shinyBorder, emptyBorder;
    Ref<StickerCopyCountHolder> copyCountHolder;
    Vec2 spriteProportions{1, 1};

    void ApplyStickerSource(const StickerListing& listing);
    void ApplySaveData(const StickerItemSaveData& data);
    void FitInsideUnitSize(Vec2 unitSize);
    void FadeOutCopyCount();
    void FadeInCopyCount();
};

class StickerOutlinePulse : public CustomBehaviour {
public:
    Vec2 relativeScreenSize;
    std::shared_ptr<Sprite> basicOutline, shinyOutline;
    Ref<SpriteDrawable> outlineDrawable;
    Ref<FitSpriteToScreenSize> fitSprite;

    void ApplyShinyState(bool shinyState);
    void ApplyRelativeScreenSize(Vec2 size);
};

}  // namespace vexla
