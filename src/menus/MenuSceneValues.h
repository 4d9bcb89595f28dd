#pragma once
// The menus' scene values (assets/scene/menus.json): offered tables, the table grid's and the
// sticker gallery's areas,
// prompt heights per view, the frame's colours and the addresses the menus open.
#include <string>
#include <vector>

#include "menus/GameMenuView.h"

namespace vexla {

class SceneValues;
class StickerGalleryView;
class TableSelectView;

struct MenuSceneValues {
    // The defaults are the shipped values.
    std::vector<int> sourceTables{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Vec2 tableSelectDims{0.94f, 0.62f};
    Vec2 galleryDims{0.96f, 0.78f};
    std::vector<PromptBannerHeightDefinition> promptBannerHeights{{GameMenuViewID::NONE, 0.14f},
                                                                  {GameMenuViewID::TABLE_SELECT, 0.14f},
                                                                  {GameMenuViewID::PACK_SELECT, 0.14f},
                                                                  {GameMenuViewID::GALLERY, 0.1f}};
    float topBannerHeight = 0.1f;
    Colour topBannerColour{1, 1, 1, 0.9f};
    Colour backingBannerColour{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 0.85f};
    Colour galleryBackingColour{0x1C / 255.0f, 0x58 / 255.0f, 0x69 / 255.0f, 0.85f};
    std::string feedbackUrl;
    std::string privacyPolicyUrl;
    // Offsets of the lower anchors, in touch sizes.
    std::vector<float> lowerAnchorOffsets{0, 1.5f, 3};

    static MenuSceneValues Load(const std::string& resourcePath = "scene/menus.json");
    static MenuSceneValues FromSceneValues(const SceneValues& values);

    void ApplyTo(GameMenuView& menu) const;
    void ApplyTo(TableSelectView& tables) const;
    void ApplyTo(StickerGalleryView& gallery) const;
};

}  // namespace vexla
