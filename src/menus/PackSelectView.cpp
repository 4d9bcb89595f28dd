/*
 * Shows the sticker packs one page at a time, with tiles that slide in and out and two arrows that
 * turn the page. pageIndex decides which packs are built, so it has to be set before GeneratePage
 * runs. That call sends the old tiles away, builds the new ones and has PositionPackSelectTiles
 * write their paths, which a resize writes again. Tiles and arrows that are leaving are dropped
 * from the members at once, so later layouts, taps and page turns no longer reach them.
 */
#include "menus/PackSelectView.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/Instantiate.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "menus/GameMenuView.h"
#include "menus/PackSelectTile.h"
#include "menus/PageTurnArrow.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "stickers/StickerCollectionManager.h"
#include "tween/Tween.h"
#include "widgets/RespondToClick.h"

namespace vexla {

PackSelectView* PackSelectView::instance = nullptr;

namespace {

// Does nothing when the element has no such tween.
void SetDelay(CustomBehaviour& element, std::string_view tweenId, float delay) {
    if (Tween* t = element.GetTween(tweenId)) t->delay = delay;
}

std::string Format(Vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", v.x, v.y);
    return text;
}

}  // namespace

void PackSelectView::Awake() { instance = this; }

// Clears the pointer only while it still names this view, so an old view that goes after a new one
// has awoken does not wipe out the new one.
void PackSelectView::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PackSelectView::~PackSelectView() {
    if (instance == this) instance = nullptr;
}

// Only the top edge gives way to the banner. With the default area 0.62 high, centred on 0, and a
// banner of 0.1, the height becomes 0.52 and the centre -0.05: the top drops from 0.31 to 0.21 and
// the bottom stays at -0.31. The menu may then adjust both values further.
void PackSelectView::LayoutArea(Vec2& centre, Vec2& dims) const {
    const GameMenuView* menu = GameMenuView::instance;
    const float banner = menu ? menu->topBannerHeight : 0;
    centre = {viewCentrePos.x, viewCentrePos.y - banner * 0.5f};
    dims = {relativeScreenDimsToFit.x, relativeScreenDimsToFit.y - banner};
    if (menu) menu->KeepAreaBetweenPromptAndStrip(centre, dims);
}

Vec2 PackSelectView::LayoutCentre() const {
    Vec2 centre, dims;
    LayoutArea(centre, dims);
    return centre;
}

int PackSelectView::GetTotalPages() const {
    const int packs = StickerCollectionManager::instance
                          ? static_cast<int>(StickerCollectionManager::instance->orderedPackIds.size())
                          : 0;
    // Rounds up, so a part-filled last page counts: 9 packs at 4 a page give (9 + 3) / 4 = 3. The
    // test on packCount avoids dividing by zero.
    const int pages = packCount > 0 ? (packs + packCount - 1) / packCount : 0;
    Log("PackSelectView.GetTotalPages " + std::to_string(pages));
    return pages;
}

void PackSelectView::GeneratePage(int fromSide, float delay) {
    // Has to come first: it empties packSelectTiles, and old tiles left in there would take grid
    // places meant for the new ones. They leave by the side opposite to the one the new page
    // enters from.
    DismissPage(-fromSide, 0);
    const std::vector<std::string> packs = StickerCollectionManager::instance
                                               ? StickerCollectionManager::instance->GetPacksForPage(packCount, pageIndex)
                                               : std::vector<std::string>{};
    const int m = static_cast<int>(packs.size());
    for (int j = 0; j < m; ++j) {
        auto* tile = Instantiate<PackSelectTile>("PackSelectTile", &GetNode());
        if (!tile) continue;
        const std::string& pack = packs[static_cast<size_t>(j)];
        tile->enterSide = fromSide;
        // Tiles nearest the side they come from move first.
        const int order = fromSide < 0 ? m - j : j;
        // With packCount 4 the step is 0.1. From the right, tiles 0 to 3 wait 0, 0.1, 0.2 and 0.3
        // on top of delay; from the left, tile 3 goes first at 0.1 and tile 0 last at 0.4.
        SetDelay(*tile, "enter", 0.4f / static_cast<float>(packCount) * static_cast<float>(order) + delay);
        tile->ApplyPackId(pack);
        if (RespondToClick* click = tile->respondToClick.Get()) {
            click->eventOnPressed = events::OnSelectPack;
            click->objectOnPressed = pack;
        }
        tile->packId = pack;
        packSelectTiles.emplace_back(tile);
    }
    PositionPackSelectTiles();
}

void PackSelectView::PositionPackSelectTiles() {
    Vec2 c, dims;
    LayoutArea(c, dims);
    Log("PositionPackSelectTiles centrePos: " + Format(c));
    const GridDefinition g = ScreenManager::OptimalGridForScreenDims(dims, packCount, true);
    DEBUG_gridDef = g;
    // Cells are packed as squares of their shorter side, so the grid closes up around the tiles.
    // Cells of 2 by 1.5 units, four in a row, make a grid 6 by 1.5 units; with unitInset 0.1 each
    // tile is then fitted into 1.9 by 1.4.
    const float s = std::min(g.unitCellSize.x, g.unitCellSize.y);
    const Vec2 grid = ScreenManager::UnitPosToRelativePos({g.gridDimension.x * s, g.gridDimension.y * s});
    const Vec2 cell = ScreenManager::UnitPosToRelativePos(g.unitCellSize - Vec2{unitInset, unitInset});
    // The grid is made for a full page, so a short last page keeps a full page's places.
    for (size_t j = 0; j < packSelectTiles.size(); ++j) {
        PackSelectTile* tile = packSelectTiles[j].Get();
        if (!tile || j >= g.internalRelativeCellLocations.size()) continue;
        const Vec2 at = g.internalRelativeCellLocations[j];
        const Vec2 p{c.x + grid.x * at.x, c.y + grid.y * at.y};
        tile->ApplyEnterTween(p + Vec2{static_cast<float>(tile->enterSide), 0}, p);
        // Leads nowhere yet, because the side to leave by is not known until DismissPage, which
        // moves the end point one screen width that way.
        tile->ApplyLeaveTween(p, p);
        tile->ApplyScreenDims(cell);
    }
}

void PackSelectView::DismissPage(int toSide, float delay) {
    const int n = static_cast<int>(packSelectTiles.size());
    for (int j = 0; j < n; ++j) {
        PackSelectTile* tile = packSelectTiles[static_cast<size_t>(j)].Get();
        if (!tile) continue;
        // A tile on its way out must not take another tap.
        if (RespondToClick* click = tile->respondToClick.Get()) click->enabled = false;
        // A tile still waiting to come in (the page was turned again at once) was never
        // seen: it goes now rather than crossing the screen.
        if (!tile->HasBegunToEnter()) {
            tile->GetNode().GetScene().Destroy(&tile->GetNode());
            continue;
        }
        // One still sliding in stops, and leaves from where it is.
        tile->StopTween("enter");
        if (Tween* leave = tile->GetTween("leave")) {
            const TweenPosition& path = leave->tweenPosition;
            tile->ApplyLeaveTween(path.startPos, path.endPos + Vec2{static_cast<float>(toSide), 0});
        }
        const int order = toSide <= 0 ? j : n - j;
        SetDelay(*tile, "leave", 0.2f / static_cast<float>(packCount) * static_cast<float>(order) + delay);
        tile->ActivateTween("leave");
    }
    // The tiles still sliding out are no longer tracked, so a resize does not rewrite their paths
    // and TileForPack does not find them.
    packSelectTiles.clear();
}

float PackSelectView::ArrowWidth() const {
    // The arrow is square and fitted inside its box, at least a touch size across.
    const Vec2 box = ScreenManager::BoundUnitDimsForMinInches(ScreenManager::RelativePosToUnitPos(relativeScreenDimsForArrows));
    // The shorter side is chosen in units because equal relative values are different lengths
    // across and down a screen that is not square.
    const float side = std::min(box.x, box.y);
    return ScreenManager::UnitPosToRelativePos({side, side}).x;
}

void PackSelectView::GeneratePageTurnArrows() {
    DismissArrows();
    struct Side {
        Ref<PageTurnArrow>* slot;
        float side;
        const char* argument;
    };
    for (const Side& s : {Side{&leftArrow, -1, "-1"}, Side{&rightArrow, 1, "1"}}) {
        auto* arrow = Instantiate<PageTurnArrow>("PageTurnArrow", &GetNode());
        if (!arrow) continue;
        // The left arrow is the right one's picture mirrored.
        if (s.side < 0 && arrow->spriteHolder) arrow->spriteHolder->localScale.x = -1;
        arrow->SetZPosition(-10);
        // Reaches OnPageTurnPressed as text and is parsed there.
        if (RespondToClick* click = arrow->respondToClick.Get()) click->objectOnPressed = s.argument;
        // Both arrows come in together, and with the sound on just one of them it plays once.
        if (s.side < 0) arrow->AddEnterSound("short_swoosh", 0.4f);
        *s.slot = arrow;
    }
    UpdatePageTurnVisibility();
    FitToScreen();
}

// With 3 pages the left arrow is dimmed at pageIndex 0 and the right one at 2. This changes only
// the look; TurnPage checks the range itself.
void PackSelectView::UpdatePageTurnVisibility() {
    const int total = GetTotalPages();
    if (PageTurnArrow* left = leftArrow.Get()) left->ShowActive(pageIndex != 0);
    if (PageTurnArrow* right = rightArrow.Get()) right->ShowActive(total != pageIndex + 1);
}

void PackSelectView::TurnPage(int direction) {
    // No arrows means the page has been dismissed, and turning it now would bring tiles back onto
    // a view that is closing.
    if (!leftArrow && !rightArrow) return;
    if (direction == 0) return;
    const int target = pageIndex + direction;
    if (target < 0 || target >= GetTotalPages()) return;
    PageTurnArrow* pressed = direction < 0 ? leftArrow.Get() : rightArrow.Get();
    if (pressed) pressed->ActivateTween("pulse");
    if (AudioManager::instance) AudioManager::instance->PlaySound("short_swoosh", 0.4f, 1);
    // Must precede both calls below, which read pageIndex. The direction doubles as the side the
    // new page enters from: 1 brings the next page in from the right.
    pageIndex = target;
    GeneratePage(direction, 0.3f);
    UpdatePageTurnVisibility();
}

void PackSelectView::OnPageTurnPressed(const std::string& direction) {
    int value = 0;
    const auto [end, error] = std::from_chars(direction.data(), direction.data() + direction.size(), value);
    // The whole text has to be a number: "1x" stops before the end, and "" and "+1" fail to parse.
    if (error != std::errc() || end != direction.data() + direction.size()) {
        LogWarning("OnPageTurnPressed needs -1 or 1, not '" + direction + "'");
        return;
    }
    TurnPage(value);
}

void PackSelectView::OnSelectPack(const std::string& packId) {
    // Only a pack of the page on screen; once the page has gone, a second tap does nothing.
    PackSelectTile* chosen = TileForPack(packId);
    // The lookup has to happen before DismissPage empties the list. Dismissing with a delay of 0.5
    // gives the chosen tile's "pulse" time to show before the tiles leave.
    if (!chosen) return;
    SetDelay(*chosen, "leave", 0.5f);
    chosen->ActivateTween("pulse");
    DismissPage(1, 0.5f);
    DismissArrows();
}

void PackSelectView::FitToScreen() {
    const Vec2 c = LayoutCentre();
    const float w = ArrowWidth();
    for (auto [arrow, side] : {std::pair{leftArrow.Get(), -1.0f}, std::pair{rightArrow.Get(), 1.0f}}) {
        if (!arrow) continue;
        // From just beyond its edge of the safe area to its outer edge on that edge; the
        // touch size can make the arrow wider on a new screen, and its place follows.
        const Vec2 beyond{c.x + side * (0.5f + w / 2), c.y};
        // With w = 0.1 and c.x = 0 the right arrow moves from 0.55 to 0.45, where it covers 0.4 to
        // 0.5.
        const Vec2 at{c.x + side * (0.5f - w / 2), c.y};
        arrow->ApplyEnterTween(beyond, at);
        arrow->ApplyLeaveTween(at, beyond);
        arrow->FitToRelativeScreenSize(relativeScreenDimsForArrows);
    }
    PositionPackSelectTiles();
}

void PackSelectView::DismissArrows() {
    for (Ref<PageTurnArrow>* arrow : {&leftArrow, &rightArrow}) {
        if (PageTurnArrow* a = arrow->Get()) {
            // The arrow stays on screen while it leaves, so its taps are turned off before the
            // reference is dropped.
            if (RespondToClick* click = a->respondToClick.Get()) click->enabled = false;
            a->ActivateTween("leave");
        }
        *arrow = nullptr;
    }
}

PackSelectTile* PackSelectView::TileForPack(const std::string& packId) const {
    for (const auto& tile : packSelectTiles)
        if (tile && tile->packId == packId) return tile.Get();
    return nullptr;
}

}  // namespace vexla
