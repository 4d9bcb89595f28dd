#include "menus/PackSelectTile.h"

#include <algorithm>

#include "layout/FitSpriteToUnitSize.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "stickers/StickerCollectionManager.h"
#include "tween/Tween.h"
#include "widgets/RespondToClick.h"

namespace vexla {

namespace {

// Where the parts sit on the one-unit card (centre y, box), matching the card's picture:
// the title in its top fifth, the picture in the middle, the status on the pale band
// along its bottom. The text boxes are as tall as the card allows (a text box keeps room
// for accents above the letters), so that the texts read about a tenth of an inch tall.
constexpr float kTitleY = 0.33f;
constexpr Vec2 kTitleBox{0.9f, 0.24f};
constexpr float kPreviewY = -0.02f;
constexpr float kPreviewSize = 0.4f;
constexpr float kStatusY = -0.32f;
constexpr Vec2 kStatusBox{0.72f, 0.22f};
// The next pack to unlock: a small locked picture under the title, with the three
// unlock lines under it, clear of the rim.
constexpr float kSmallPreviewY = 0.17f;
constexpr float kSmallPreviewSize = 0.12f;
constexpr float kUnlockY = -0.145f;
constexpr Vec2 kUnlockBox{0.88f, 0.56f};

// Scales the text's node so the text, with its own line breaks, fits inside the box.
void FitTextInBox(TextDrawable* text, float y, Vec2 box) {
    if (!text) return;
    Node& node = text->GetNode();
    node.localPosition = {0, y, node.localPosition.z};
    const Vec2 size = text->UnitSize();
    const float s = size.x > 0 && size.y > 0 ? std::min(box.x / size.x, box.y / size.y) : 1;
    node.localScale = {s, s, 1};
}

}  // namespace

std::string PackSelectTile::UnlockText(int stickersNeeded) {
    return "Get " + std::to_string(stickersNeeded) + " more\nsticker" + (stickersNeeded < 2 ? "" : "s") +
           "\nto unlock";
}

void PackSelectTile::ApplyPackId(const std::string& _packId) {
    packId = _packId;
    const StickerCollectionManager* stickers = StickerCollectionManager::instance;
    const PictureBundleSource* bundle = stickers ? stickers->GetPictureBundle(packId) : nullptr;
    if (TextDrawable* t = titleText.Get()) t->text = bundle ? bundle->title : packId;

    const bool unlocked = stickers && stickers->PackIsUnlocked(packId);
    const bool next = stickers && stickers->PackWillBeUnlockedNext(packId);
    if (RespondToClick* click = respondToClick.Get()) click->enabled = unlocked;

    std::string status, unlock;
    std::shared_ptr<Sprite> picture;
    if (unlocked) {
        status = std::to_string(stickers->GetUniqueOwnedStickerCountInPack(packId)) + " of " +
                 std::to_string(stickers->GetTotalStickersInPack(packId));
        // Our resources are named with their extension, so the path is used as written.
        if (bundle) {
            if (auto texture = GetPlatform().Resources().LoadTexture(bundle->buttonImage))
                picture = MakeSprite(texture, static_cast<float>(std::max(texture->width, texture->height)));
        }
    } else {
        if (next) unlock = UnlockText(stickers->StickersUntilUnlockPack(packId));
        picture = lockedPreviewSprite;
    }
    if (SpriteDrawable* b = border.Get()) b->sprite = unlocked ? unlockedSprite : lockedSprite;
    if (TextDrawable* t = statusText.Get()) t->text = status;
    if (TextDrawable* t = unlockText.Get()) t->text = unlock;
    if (SpriteDrawable* p = preview.Get()) p->sprite = picture;

    // With the unlock lines the picture moves up and shrinks to leave them room.
    if (FitSpriteToUnitSize* fit = fitPreview.Get()) {
        const bool small = !unlock.empty();
        const float size = small ? kSmallPreviewSize : kPreviewSize;
        fit->unitDims = {size, size};
        Node& node = fit->GetNode();
        node.localPosition = {0, small ? kSmallPreviewY : kPreviewY, node.localPosition.z};
    }
    FitTexts();
    FitToScreen();
}

void PackSelectTile::FitTexts() {
    FitTextInBox(titleText.Get(), kTitleY, kTitleBox);
    FitTextInBox(statusText.Get(), kStatusY, kStatusBox);
    FitTextInBox(unlockText.Get(), kUnlockY, kUnlockBox);
}

void PackSelectTile::OnTweenComplete(Tween* tween) {
    if (tween && tween->identifier == "enter") entered = true;
}

bool PackSelectTile::HasBegunToEnter() {
    if (entered) return true;
    const Tween* enter = GetTween("enter");
    return enter && enter->activated && enter->delayTime >= enter->delay;
}

void PackSelectTile::ApplyScreenDims(Vec2 dims) {
    relativeScreenDims = dims;
    FitToScreen();
}

void PackSelectTile::FitToScreen() {
    const Vec2 u = ScreenManager::RelativePosToUnitPos(relativeScreenDims);
    const float s = std::min(u.x, u.y);
    GetNode().localScale = {s, s, 1};
    if (FitSpriteToUnitSize* fit = fitPreview.Get()) fit->FitInsideUnitDims(fit->unitDims);
}

}  // namespace vexla
