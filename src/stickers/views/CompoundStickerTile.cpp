/*
 * Draws a sticker from two inputs: the listing gives it a name and a picture, the save data gives
 * it the frame, the picture's visibility, the name's opacity and the copy count. The two write
 * different properties, so they can be applied in either order, and a change of state leaves the
 * loaded picture alone. Size is set apart from both, as the node's scale. Each part is tested
 * before use, so a tile lacking one still shows the others.
 */
#include "stickers/views/CompoundStickerTile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Node.h"
#include "platform/Platform.h"

namespace vexla {

Rect CentredCropRect(int width, int height, Vec2 proportions) {
    // A side or a shape of zero gives no ratio to compare, so the whole picture is returned, with
    // negative sides as 0.
    if (width <= 0 || height <= 0 || proportions.x <= 0 || proportions.y <= 0)
        return {0, 0, static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))};
    const double shape = double(proportions.x) / proportions.y;
    int w = width, h = height, x0 = 0, y0 = 0;
    // Wider than the shape: the full height stays and the sides are trimmed; otherwise the full
    // width stays. A 400 × 300 picture cut to 1:1 has 1.33 > 1, so w = 300 and x0 = 50.
    if (double(width) / height > shape) {
        w = static_cast<int>(std::floor(shape * height));
        x0 = (width - w) / 2;
    } else {
        h = static_cast<int>(std::floor(width / shape));
        y0 = (height - h) / 2;
    }
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h)};
}

// ---- StickerCopyCountHolder -------------------------------------------------------------

void StickerCopyCountHolder::ApplyStickerCount(int count) {
    showing = count > 1;
    for (Drawable* d : {static_cast<Drawable*>(outline.Get()), static_cast<Drawable*>(backing.Get()), countDrawable.Get()})
        if (d) d->visible = showing;
    if (TextDrawable* text = countText.Get()) text->text = std::to_string(count);
}

void StickerCopyCountHolder::Fade(const char* tweenId) {
    // Relies on the last ApplyStickerCount: a badge hidden for 0 or 1 copies starts no tween.
    if (!showing) return;
    for (auto& conductor : tweenConductors)
        if (TweenConductor* c = conductor.Get()) c->Activate(tweenId);
}

void StickerCopyCountHolder::FadeOut() { Fade("fadeOut"); }
void StickerCopyCountHolder::FadeIn() { Fade("fadeIn"); }

// ---- CompoundStickerTile -----------------------------------------------------------------

void CompoundStickerTile::ApplyStickerSource(const StickerListing& listing) {
    sourceSticker = listing;
    if (TextDrawable* title = titleText.Get()) title->text = listing.name;

    // Each picture is a texture of its own; the shown part is a centred crop of it. The
    // resource path is the listing's as written: our resources are named with their
    // extension.
    if (SpriteDrawable* pic = picture.Get()) {
        // Emptied first, so a texture that fails to load leaves no picture instead of the previous
        // sticker's.
        pic->sprite.reset();
        if (auto texture = GetPlatform().Resources().LoadTexture(listing.image)) {
            // The crop counts from the bottom, so its y is flipped below. With an odd number of
            // spare rows the two differ: 100 × 201 cut to 1:1 has y = 50, but 201 - 50 - 100 = 51
            // from the top.
            const Rect crop = CentredCropRect(texture->width, texture->height, spriteProportions);
            // Sprites count rows from the texture's top.
            const Rect fromTop{crop.x, static_cast<float>(texture->height) - crop.y - crop.h, crop.w, crop.h};
            pic->sprite = MakeSprite(texture, fromTop);
        }
    }
    if (FitSpriteToUnitSize* fit = fitSprite.Get()) fit->FitInsideUnitDims(fit->unitDims);
    if (FitTextToUnitSizeWithLineBreaks* fit = fitText.Get()) fit->FitInsideUnitDims(fit->unitDims);
}

void CompoundStickerTile::ApplySaveData(const StickerItemSaveData& data) {
    const bool owned = data.awardedCount != 0;
    // Ownership is tested before shininess: without a copy the empty frame wins, whatever isShiny
    // says.
    if (SpriteDrawable* f = frame.Get()) f->sprite = !owned ? emptyBorder : data.isShiny ? shinyBorder : standardBorder;
    if (SpriteDrawable* pic = picture.Get()) pic->visible = owned;
    if (TextDrawable* title = titleText.Get()) title->colour = Colour(1, 1, 1, owned ? 1 : 0.5f);
    if (StickerCopyCountHolder* badge = copyCountHolder.Get()) badge->ApplyStickerCount(owned ? data.awardedCount : 0);
}

void CompoundStickerTile::FitInsideUnitSize(Vec2 unitSize) {
    if (rawDims.x <= 0 || rawDims.y <= 0) return;
    // The smaller ratio keeps the whole tile inside the box: 1 × 1.25 in a box of 2 × 2 gives
    // min(2, 1.6) = 1.6, a tile of 1.6 × 2.
    const float s = std::min(unitSize.x / rawDims.x, unitSize.y / rawDims.y);
    GetNode().localScale = {s, s, 1};
}

void CompoundStickerTile::FadeOutCopyCount() {
    if (StickerCopyCountHolder* badge = copyCountHolder.Get()) badge->FadeOut();
}

void CompoundStickerTile::FadeInCopyCount() {
    if (StickerCopyCountHolder* badge = copyCountHolder.Get()) badge->FadeIn();
}

// ---- StickerOutlinePulse -------------------------------------------------------------------

void StickerOutlinePulse::ApplyShinyState(bool shinyState) {
    if (SpriteDrawable* d = outlineDrawable.Get()) d->sprite = shinyState ? shinyOutline : basicOutline;
}

void StickerOutlinePulse::ApplyRelativeScreenSize(Vec2 size) {
    relativeScreenSize = size;
    if (FitSpriteToScreenSize* fit = fitSprite.Get()) fit->FitInsideRelativeScreenDims(size);
}

}  // namespace vexla
