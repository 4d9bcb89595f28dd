/*
 * Reads the menus' JSON values into one MenuSceneValues, then copies them onto the menu views.
 * FromSceneValues starts from a default-constructed struct and passes each member as its own
 * fallback, so a key left out keeps the default from the header. The ApplyTo overloads only assign
 * fields and lay nothing out, so a view has to receive its values before it uses them.
 */
#include "menus/MenuSceneValues.h"

#include "core/SceneValues.h"
#include "layout/InchRelativeAnchorHolder.h"
#include "menus/PackSelectView.h"
#include "menus/TableSelectView.h"
#include "stickers/views/StickerGalleryView.h"

#include <nlohmann/json.hpp>

namespace vexla {

namespace {

// A colour written as {"hex": "#RRGGBB", "alpha": A}; the default when absent or bad.
Colour ReadColour(const SceneValues& values, std::string_view key, Colour fallback) {
    auto object = values.GetObject(key);
    if (!object) return fallback;
    object->CheckKnownKeys({"hex", "alpha"});
    const std::string hex = object->GetString("hex", "");
    // Exactly six hex digits after the '#' are let through, so std::stoi below can neither throw
    // nor overflow: the largest value is 0xFFFFFF. An object without "hex" is reported here too,
    // and its alpha is dropped with it.
    if (hex.size() != 7 || hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        values.ReportError(key, "needs \"hex\" as #RRGGBB");
        return fallback;
    }
    // A colour given without "alpha" becomes opaque; the fallback's own alpha, such as 0.85, is
    // not carried over.
    const float alpha = object->GetFloat("alpha", 1, {.min = 0, .max = 1});
    // Each byte over 255, as the palette reads its colours (FF is full white).
    const int v = std::stoi(hex.substr(1), nullptr, 16);
    // "#2B2D42" splits into 43, 45 and 66, giving about 0.169, 0.176 and 0.259.
    return {static_cast<float>((v >> 16) & 0xFF) / 255, static_cast<float>((v >> 8) & 0xFF) / 255,
            static_cast<float>(v & 0xFF) / 255, alpha};
}

// The fallback goes in as a two-number list, so an absent key passes the length check. A list of
// one or three numbers is reported and replaced as a whole, never half used.
Vec2 ReadVec2(const SceneValues& values, std::string_view key, Vec2 fallback) {
    const auto list = values.GetFloatList(key, {fallback.x, fallback.y}, {.min = 0, .max = 10});
    if (list.size() != 2) {
        values.ReportError(key, "needs two numbers");
        return fallback;
    }
    return {list[0], list[1]};
}

}  // namespace

MenuSceneValues MenuSceneValues::Load(const std::string& resourcePath) {
    return FromSceneValues(SceneValues::Load(resourcePath));
}

MenuSceneValues MenuSceneValues::FromSceneValues(const SceneValues& values) {
    MenuSceneValues m;
    values.CheckKnownKeys({"_about", "sourceTables", "tableSelectDims", "packSelectDims", "pageTurnArrowDims",
                           "galleryDims", "promptBannerHeights",
                           "topBannerHeight", "topBannerColour", "backingBannerColour", "galleryBackingColour",
                           "feedbackUrl", "privacyPolicyUrl", "lowerAnchorOffsets"});
    // No table to tick would leave table select without a way on.
    m.sourceTables = values.GetIntList("sourceTables", m.sourceTables, {.min = 1, .max = 99, .allowEmpty = false});
    m.tableSelectDims = ReadVec2(values, "tableSelectDims", m.tableSelectDims);
    m.packSelectDims = ReadVec2(values, "packSelectDims", m.packSelectDims);
    m.pageTurnArrowDims = ReadVec2(values, "pageTurnArrowDims", m.pageTurnArrowDims);
    m.galleryDims = ReadVec2(values, "galleryDims", m.galleryDims);
    // A list in the file replaces the default rows rather than merging with them: naming GALLERY
    // alone also drops the NONE, TABLE_SELECT and PACK_SELECT rows.
    if (values.Has("promptBannerHeights")) {
        std::vector<PromptBannerHeightDefinition> rows;
        for (const SceneValues& row : values.GetObjectList("promptBannerHeights")) {
            row.CheckKnownKeys({"view", "height"});
            const std::string name = row.GetString("view", "");
            const auto view = GameMenuViewIDFromName(name);
            if (!view) {
                row.ReportError("view", "'" + name + "' is not a menu view; that row is skipped");
                continue;
            }
            // A row without "height" gets 0, not the default height of its view.
            rows.push_back({*view, row.GetFloat("height", 0, {.min = 0, .max = 1})});
        }
        m.promptBannerHeights = std::move(rows);
    }
    m.topBannerHeight = values.GetFloat("topBannerHeight", m.topBannerHeight, {.min = 0, .max = 0.5});
    m.topBannerColour = ReadColour(values, "topBannerColour", m.topBannerColour);
    m.backingBannerColour = ReadColour(values, "backingBannerColour", m.backingBannerColour);
    m.galleryBackingColour = ReadColour(values, "galleryBackingColour", m.galleryBackingColour);
    m.feedbackUrl = values.GetString("feedbackUrl", m.feedbackUrl);
    m.privacyPolicyUrl = values.GetString("privacyPolicyUrl", m.privacyPolicyUrl);
    // Order matters, because an anchor is looked up by its index: in the defaults, 1.65 belongs to
    // anchor 1.
    m.lowerAnchorOffsets = values.GetFloatList("lowerAnchorOffsets", m.lowerAnchorOffsets);
    return m;
}

// Replaces the view's own initial values even where the JSON sets nothing: topBannerColour changes
// from Colour::White() to white with alpha 0.9.
void MenuSceneValues::ApplyTo(GameMenuView& menu) const {
    menu.promptBannerHeights = promptBannerHeights;
    menu.topBannerHeight = topBannerHeight;
    menu.topBannerColour = topBannerColour;
    menu.backingBannerColour = backingBannerColour;
    menu.galleryBackingColour = galleryBackingColour;
    menu.feedbackUrl = feedbackUrl;
    menu.privacyPolicyUrl = privacyPolicyUrl;
    // The offsets are stored only in the holder, so lowerAnchorHolder must be set before this
    // call; with an empty one they are not applied.
    if (InchRelativeAnchorHolder* anchors = menu.lowerAnchorHolder.Get()) anchors->offsets = lowerAnchorOffsets;
}

void MenuSceneValues::ApplyTo(TableSelectView& tables) const {
    tables.sourceTables = sourceTables;
    tables.relativeScreenDims = tableSelectDims;
}

void MenuSceneValues::ApplyTo(PackSelectView& packs) const {
    packs.relativeScreenDimsToFit = packSelectDims;
    packs.relativeScreenDimsForArrows = pageTurnArrowDims;
}

// Only the area is set here; the gallery's backing colour goes to GameMenuView through its own
// overload.
void MenuSceneValues::ApplyTo(StickerGalleryView& gallery) const { gallery.relativeScreenDimsToFit = galleryDims; }

}  // namespace vexla
