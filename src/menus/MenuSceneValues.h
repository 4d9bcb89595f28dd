#pragma once
// The menus' scene values (assets/scene/menus.json): offered tables, the table grid's area,
// the pack tiles' area and arrow size, the gallery's area, prompt heights per view, the
// frame's colours and the addresses the menus open.
#include <string>
#include <vector>

#include "menus/GameMenuView.h"

namespace vexla {

class PackSelectView;
class SceneValues;
class StickerGalleryView;
class TableSelectView;

struct MenuSceneValues {
    // The defaults are the shipped values.
    std::vector<int> sourceTables{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Vec2 tableSelectDims{0.94f, 0.62f};
    // Pack select: the tiles' area (before the top banner is taken off) and each arrow's box.
    Vec2 packSelectDims{0.72f, 0.62f};
    Vec2 pageTurnArrowDims{0.13f, 0.13f};
    // The gallery: the stickers' area (before the top banner is taken off).
    Vec2 galleryDims{0.96f, 0.78f};
    std::vector<PromptBannerHeightDefinition> promptBannerHeights{{GameMenuViewID::NONE, 0.14f},
                                                                  {GameMenuViewID::TABLE_SELECT, 0.14f},
                                                                  {GameMenuViewID::PACK_SELECT, 0.14f},
                                                                  {GameMenuViewID::GALLERY, 0.1f}};
    float topBannerHeight = 0.1f;
    Colour topBannerColour{1, 1, 1, 0.9f};
    Colour backingBannerColour{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 0.85f};
    Colour galleryBackingColour{0x1C / 255.0f, 0x58 / 255.0f, 0x69 / 255.0f, 0.85f};
    // The game's own pages, in the assets folder ("file:" + a path relative to it).
    std::string feedbackUrl = "file:pages/feedback.html";
    std::string privacyPolicyUrl = "file:pages/privacy.html";
    // Offsets of the lower anchors, in touch sizes up from the bottom of the safe area:
    // anchor 1 carries the school-code input, anchor 2 is the lower edge of its heading.
    std::vector<float> lowerAnchorOffsets{0, 1.65f, 2.2f};

    static MenuSceneValues Load(const std::string& resourcePath = "scene/menus.json");
    static MenuSceneValues FromSceneValues(const SceneValues& values);

    void ApplyTo(GameMenuView& menu) const;
    void ApplyTo(TableSelectView& tables) const;
    void ApplyTo(PackSelectView& packs) const;
    void ApplyTo(StickerGalleryView& gallery) const;
};

}  // namespace vexla
