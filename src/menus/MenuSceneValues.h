#pragma once
// The menus' scene values (assets/scene/menus.json): offered tables, the table grid's area,
// prompt heights per view, the frame's colours and the addresses the menus open.
#include <string>
#include <vector>

#include "menus/GameMenuView.h"

namespace vexla {

class SceneValues;
class TableSelectView;

struct MenuSceneValues {
    std::vector<int> sourceTables{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Vec2 tableSelectDims{1, 0.62f};
    float tickOffset = 0.3f;
    std::vector<PromptBannerHeightDefinition> promptBannerHeights{{GameMenuViewID::NONE, 0.12f}};
    float topBannerHeight = 0.1f;
    Colour topBannerColour = Colour::White();
    Colour backingBannerColour{0.17f, 0.18f, 0.26f, 0.85f};
    Colour galleryBackingColour{0.17f, 0.18f, 0.26f, 0.85f};
    std::string feedbackUrl;
    std::string privacyPolicyUrl;
    // Offsets of the lower anchors, in touch sizes.
    std::vector<float> lowerAnchorOffsets{0, 1.5f, 3};

    static MenuSceneValues Load(const std::string& resourcePath = "scene/menus.json");
    static MenuSceneValues FromSceneValues(const SceneValues& values);

    void ApplyTo(GameMenuView& menu) const;
    void ApplyTo(TableSelectView& tables) const;
};

}  // namespace vexla
