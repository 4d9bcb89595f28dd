/*
 * Lets a script check which menu is showing and turns tap ids into click areas. The expect-menu
 * verb compares the live menu controller's view name with the expected one and records a mismatch
 * in expectationFailed. Tap ids take two steps: IsMenuTapTarget recognises the prefix or arrow
 * name, then FindMenuTapTarget looks the element up in the view instances of the moment. A lookup
 * that finds nothing returns null and explains why in *problem.
 */
#include "app/MenuVerbs.h"

#include "app/Parse.h"
#include "app/ScriptDriver.h"
#include "menus/GameMenuView.h"
#include "menus/PackSelectTile.h"
#include "menus/PackSelectView.h"
#include "menus/PageTurnArrow.h"
#include "menus/TableSelectButton.h"
#include "menus/TableSelectView.h"
#include "platform/ClickArea.h"
#include "stickers/views/StickerGalleryItem.h"
#include "stickers/views/StickerGalleryView.h"

namespace vexla::app {

namespace {
constexpr std::string_view kTablePrefix = "table:";
constexpr std::string_view kStickerPrefix = "sticker:";
constexpr std::string_view kPackPrefix = "pack:";

// Returns nothing for a known view name and the error text otherwise, so a misspelt name is
// reported as such and not as a menu mismatch.
std::optional<std::string> CheckViewName(std::string_view name) {
    if (GameMenuViewIDFromName(name)) return std::nullopt;
    return "'" + std::string(name) +
           "' is not a menu view (NONE, TITLE, TABLE_SELECT, PACK_SELECT, GALLERY, ACTIVE_QUIZ, STICKER_CLOSEUP, "
           "STICKER_REVEAL, SCREEN_TRANSITION, FEEDBACK_PROMPT, SCHOOL_CODE)";
}
}  // namespace

MenuVerbs::MenuVerbs(ScriptDriver& driver) {
    // The handler captures this, so the MenuVerbs object must stay alive and in place for as long
    // as the driver can run the verb.
    driver.RegisterVerb("expect-menu", {{"NAME", ArgKind::Word, CheckViewName}}, [this](ScriptContext& ctx) {
        const GameMenuView* menu = GameMenuView::instance;
        if (!menu) return ctx.Fail("expect-menu: the scene has no menu controller");
        const std::string_view shown = GameMenuViewIDName(menu->activeMenu);
        if (shown == ctx.Word(0)) return true;
        // Set for a mismatch alone: a scene with no menu controller also fails the verb but leaves
        // this flag false.
        expectationFailed = true;
        return ctx.Fail("expect-menu: the menu shows " + std::string(shown) + ", not " + ctx.Word(0));
    });
}

// The page-turn arrows of pack select, by the view's names for them.
constexpr std::string_view kLeftArrow = "leftArrow";
constexpr std::string_view kRightArrow = "rightArrow";

// Looks at the form of the id alone, so "table:" with no number is accepted here and refused by
// FindMenuTapTarget.
bool IsMenuTapTarget(std::string_view id) {
    return id.starts_with(kTablePrefix) || id.starts_with(kPackPrefix) || id.starts_with(kStickerPrefix) ||
           id == kLeftArrow || id == kRightArrow;
}

namespace {
ClickArea* FindPackTile(std::string_view id, std::string* problem) {
    const std::string pack(id.substr(kPackPrefix.size()));
    if (pack.empty()) {
        *problem = "'" + std::string(id) + "' needs a pack id after pack:";
        return nullptr;
    }
    PackSelectTile* tile = PackSelectView::instance ? PackSelectView::instance->TileForPack(pack) : nullptr;
    ClickArea* area = tile ? tile->GetClickArea() : nullptr;
    if (!area) *problem = "no tile of pack " + pack + " is on screen";
    return area;
}

// "sticker:PACK:STICKER": the sticker's item in the gallery on screen.
ClickArea* FindStickerTapTarget(std::string_view id, std::string* problem) {
    const std::string_view rest = id.substr(kStickerPrefix.size());
    const size_t colon = rest.find(':');
    // Both halves must be non-empty. For "sticker:ocean:" rest is "ocean:", colon is 5 and colon +
    // 1 equals the size 6, so it is refused.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == rest.size()) {
        *problem = "'" + std::string(id) + "' needs sticker:PACK:STICKER";
        return nullptr;
    }
    // The first colon splits, so "sticker:ocean:fish:2" means pack "ocean" and sticker "fish:2".
    const std::string pack(rest.substr(0, colon)), sticker(rest.substr(colon + 1));
    const GameMenuView* menu = GameMenuView::instance;
    StickerGalleryView* gallery = StickerGalleryView::instance;
    // ItemForSticker is given no pack, so the selected pack is compared first; otherwise the id
    // could match a sticker while another pack is open.
    StickerGalleryItem* item = gallery && menu && menu->selectedPackId == pack ? gallery->ItemForSticker(sticker) : nullptr;
    ClickArea* area = item ? item->GetClickArea() : nullptr;
    if (!area) *problem = "no sticker " + sticker + " of pack " + pack + " is in the gallery on screen";
    return area;
}
}  // namespace

ClickArea* FindMenuTapTarget(std::string_view id, std::string* problem) {
    if (id.starts_with(kPackPrefix)) return FindPackTile(id, problem);
    if (id.starts_with(kStickerPrefix)) return FindStickerTapTarget(id, problem);
    if (id == kLeftArrow || id == kRightArrow) {
        const PackSelectView* view = PackSelectView::instance;
        PageTurnArrow* arrow = !view ? nullptr : id == kLeftArrow ? view->leftArrow.Get() : view->rightArrow.Get();
        ClickArea* area = arrow ? arrow->GetClickArea() : nullptr;
        if (!area) *problem = "no " + std::string(id) + " of pack select is on screen";
        return area;
    }
    // Whatever is left is taken to be a table id, so callers must have passed IsMenuTapTarget
    // first: substr throws std::out_of_range for an id shorter than the six characters of the
    // prefix.
    const auto table = ParseInteger(id.substr(kTablePrefix.size()));
    if (!table) {
        *problem = "'" + std::string(id) + "' needs a table number after table:";
        return nullptr;
    }
    TableSelectButton* button =
        TableSelectView::instance ? TableSelectView::instance->ButtonForTable(static_cast<int>(*table)) : nullptr;
    ClickArea* area = button ? button->GetClickArea() : nullptr;
    if (!area) *problem = "no button of table " + std::to_string(*table) + " is on screen";
    return area;
}

}  // namespace vexla::app
