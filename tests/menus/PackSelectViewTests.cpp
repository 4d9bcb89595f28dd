// Pack select: pages of four tiles, their enter and leave delays, the arrows at the first
// and last page, locked tiles, choosing a pack, and the page kept between visits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "menus/PackSelectTile.h"
#include "menus/PageTurnArrow.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "tween/Tween.h"
#include "widgets/RespondToClick.h"

namespace vexla::testing {
namespace {

using ID = GameMenuViewID;

// Turns pages and chooses packs by firing the same events as the arrows and tiles, then reads the
// tweens' delays and end points, mostly without waiting for the motion. A new page replaces the
// view's tile list at once while the old tiles are still sliding out. Tests therefore copy the
// list beforehand and follow the old tiles through those copies.
class PackSelectTest : public MenuTest {
protected:
    void OpenPackSelect() {
        Show(events::OnRequestPackSelect);
        ASSERT_EQ(menu->activeMenu, ID::PACK_SELECT);
    }
    // The direction travels as text, "1" for the next page and "-1" for the one before. Only one
    // tick passes, so the tiles have not yet moved into place; tests that need them settled run on
    // for two seconds.
    void TurnPage(const char* direction) {
        EventManager::FireEventWithObject(events::OnPageTurnPressed, EventArg(std::string(direction)));
        Tick();
    }
    void Choose(const std::string& pack) {
        EventManager::FireEventWithObject(events::OnSelectPack, EventArg(pack));
        Tick();
    }
    std::vector<std::string> PacksOnScreen() const {
        std::vector<std::string> ids;
        for (auto& tile : packs->packSelectTiles) ids.push_back(tile ? tile->packId : "(gone)");
        return ids;
    }
    // Copies the references, not the tiles. A copy stays valid when the view empties its list, and
    // turns false once its tile is destroyed, which is how tests see that a page has gone.
    std::vector<Ref<PackSelectTile>> Tiles() const { return {packs->packSelectTiles.begin(), packs->packSelectTiles.end()}; }
    static float Delay(PackSelectTile* tile, const char* tween) { return tile->GetTween(tween)->delay; }
    // The end point is in relative screen units, where 1 is the full width or height.
    static Vec2 End(PackSelectTile* tile, const char* tween) { return tile->GetTween(tween)->tweenPosition.endPos; }
    // Whether the arrow shows its dimmed look.
    static bool Dimmed(const Ref<PageTurnArrow>& arrow) { return arrow && arrow->ShownActive() == false; }
    void ExpectDelays(const std::vector<Ref<PackSelectTile>>& tiles, const char* tween, std::vector<float> expected) {
        // Stops on a wrong count before the loop indexes both lists together.
        ASSERT_EQ(tiles.size(), expected.size());
        for (size_t j = 0; j < tiles.size(); ++j) {
            ASSERT_TRUE(tiles[j]) << j;
            EXPECT_NEAR(Delay(tiles[j].Get(), tween), expected[j], 1e-5) << tween << " " << j;
        }
    }
};

TEST_F(PackSelectTest, FirstVisitSlidesFourTilesInFromTheLeftUnderTheTopBanner) {
    OpenPackSelect();
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
    // The last tile starts first: tile j waits 0.1 × (4 − j) seconds.
    ExpectDelays(Tiles(), "enter", {0.4f, 0.3f, 0.2f, 0.1f});
    for (auto& tile : Tiles()) {
        EXPECT_EQ(tile->enterSide, -1);
        const Tween* enter = tile->GetTween("enter");
        // Starts one full screen width to the left of its place, so it comes in from outside the
        // screen.
        EXPECT_NEAR(enter->tweenPosition.startPos.x, enter->tweenPosition.endPos.x - 1, 1e-5);
        // Settled where the tween ends, and scaled to its cell.
        EXPECT_GT(tile->GetNode().localScale.x, 0.1f);
    }
    // A 2 × 2 grid around (0, −0.05).
    const Vec2 first = End(Tiles()[0].Get(), "enter"), last = End(Tiles()[3].Get(), "enter");
    // First and last are opposite corners of the grid, so their midpoint is its centre.
    EXPECT_NEAR((first.x + last.x) / 2, 0, 1e-4);
    EXPECT_NEAR((first.y + last.y) / 2, -0.05f, 1e-4);
    EXPECT_LT(first.x, last.x);
    EXPECT_GT(first.y, last.y);
    // Ten packs at four a page fill two pages and leave two packs for a third.
    EXPECT_EQ(packs->GetTotalPages(), 3);
    EXPECT_TRUE(Dimmed(packs->leftArrow)) << "nothing to the left of the first page";
    ASSERT_TRUE(packs->rightArrow);
    EXPECT_FALSE(Dimmed(packs->rightArrow));
    EXPECT_EQ(ScreenViews().back(), "PACK_SELECT");
    EXPECT_TRUE(Exists("topBannerBacking"));
}

TEST_F(PackSelectTest, TurningThePageSendsTheOldTilesAwayFromThePressedArrow) {
    OpenPackSelect();
    const auto page0 = Tiles();
    TurnPage("1");
    EXPECT_EQ(packs->pageIndex, 1);
    // Tile j leaves after 0.05 × j seconds, the left column's top tile first, as the page moves
    // left.
    ExpectDelays(page0, "leave", {0, 0.05f, 0.1f, 0.15f});
    for (auto& tile : page0) EXPECT_NEAR(End(tile.Get(), "leave").x, End(tile.Get(), "enter").x - 1, 1e-5);
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p4", "p5", "p6", "p7"}));
    // Tile j waits 0.3 + 0.1 × j seconds, so the first new tile sets off after the last old one,
    // which starts at 0.15.
    ExpectDelays(Tiles(), "enter", {0.3f, 0.4f, 0.5f, 0.6f});
    for (auto& tile : Tiles()) EXPECT_EQ(tile->enterSide, 1);
    EXPECT_FALSE(Dimmed(packs->leftArrow));
    Run(2);
    for (auto& tile : page0) EXPECT_FALSE(tile) << "the old page has left and gone";

    const auto page1 = Tiles();
    TurnPage("-1");
    // Turning back mirrors the order: the last tile leaves first, and tile j waits 0.05 × (4 − j)
    // seconds.
    ExpectDelays(page1, "leave", {0.2f, 0.15f, 0.1f, 0.05f});
    for (auto& tile : page1) EXPECT_NEAR(End(tile.Get(), "leave").x, End(tile.Get(), "enter").x + 1, 1e-5);
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
    // The first visit's delays plus 0.3 seconds each, which lets the old page start leaving first.
    ExpectDelays(Tiles(), "enter", {0.7f, 0.6f, 0.5f, 0.4f});
}

TEST_F(PackSelectTest, TheLastPageKeepsAFullPagesPlacesAndNeitherEndTurnsFurther) {
    OpenPackSelect();
    std::vector<Vec2> fullPage;
    for (auto& tile : Tiles()) fullPage.push_back(End(tile.Get(), "enter"));
    // Nothing to the left of the first page: no new tiles, no pulse, no sound.
    const auto page0 = Tiles();
    // Emptied just before the press, so any sound found afterwards belongs to it.
    platform.audio.played.clear();
    TurnPage("-1");
    EXPECT_EQ(packs->pageIndex, 0);
    EXPECT_EQ(Tiles().size(), 4u);
    // The same tile objects, not equal new ones: a refused press must not rebuild the page.
    for (size_t j = 0; j < 4; ++j) EXPECT_EQ(Tiles()[j].Get(), page0[j].Get());
    EXPECT_FALSE(packs->leftArrow->GetTween("pulse")->activated);
    EXPECT_TRUE(platform.audio.played.empty());

    TurnPage("1");
    Run(2);
    TurnPage("1");
    Run(2);
    EXPECT_EQ(packs->pageIndex, 2);
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p8", "p9"}));
    // Two tiles take the first two places of a full page; they are not centred or scaled up to
    // fill the room.
    ExpectVec2(End(Tiles()[0].Get(), "enter"), fullPage[0]);
    ExpectVec2(End(Tiles()[1].Get(), "enter"), fullPage[1]);
    EXPECT_TRUE(Dimmed(packs->rightArrow));
    EXPECT_FALSE(Dimmed(packs->leftArrow));
    const auto page2 = Tiles();
    TurnPage("1");
    EXPECT_EQ(packs->pageIndex, 2);
    EXPECT_EQ(Tiles().size(), 2u);
    EXPECT_EQ(Tiles()[0].Get(), page2[0].Get());
}

TEST_F(PackSelectTest, AnArrowPressedTwiceAtOnceDropsThePageThatWasNeverSeen) {
    OpenPackSelect();
    TurnPage("1");
    const auto unseen = Tiles();
    // Only a tick has passed since the first press, and the earliest tile of the middle page waits
    // 0.3 seconds, so none of them has come into view.
    TurnPage("1");
    EXPECT_EQ(packs->pageIndex, 2);
    // One more tick lets the dropped tiles be destroyed before their references are tested.
    Tick();
    for (auto& tile : unseen) EXPECT_FALSE(tile) << "gone at once, not sliding across the screen";
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p8", "p9"}));
}

TEST_F(PackSelectTest, UnlockedLockedAndNextToUnlockTilesShowWhatTheyShould) {
    // One distinct sticker owned (twice): p2, the next to unlock, needs 2 more.
    stickers->GetStickerSaveData("p0", "s1")->awardedCount = 2;
    ASSERT_EQ(stickers->GetTotalUniqueOwnedStickers(), 1);
    OpenPackSelect();
    const auto tiles = Tiles();
    PackSelectTile* open = tiles[0].Get();
    PackSelectTile* next = tiles[2].Get();
    PackSelectTile* locked = tiles[3].Get();

    EXPECT_EQ(open->titleText->text, "Title p0");
    EXPECT_EQ(open->statusText->text, "1 of 4");
    EXPECT_EQ(open->unlockText->text, "");
    EXPECT_EQ(open->border->sprite, open->unlockedSprite);
    ASSERT_TRUE(open->preview->sprite);
    // An open pack shows its own picture, which the fixture registers for every pack, and not the
    // picture shared by locked tiles.
    EXPECT_NE(open->preview->sprite, open->lockedPreviewSprite);
    EXPECT_TRUE(open->respondToClick->enabled);
    EXPECT_EQ(tiles[1]->statusText->text, "0 of 4");

    EXPECT_EQ(next->statusText->text, "");
    EXPECT_EQ(next->unlockText->text, "Get 2 more\nstickers\nto unlock");
    EXPECT_EQ(next->border->sprite, next->lockedSprite);
    EXPECT_EQ(next->preview->sprite, next->lockedPreviewSprite);
    EXPECT_FALSE(next->respondToClick->enabled);

    EXPECT_EQ(locked->titleText->text, "Title p3");
    EXPECT_EQ(locked->statusText->text, "");
    // Only the next pack to unlock tells how many stickers are needed; packs further on stay
    // silent.
    EXPECT_EQ(locked->unlockText->text, "");
    EXPECT_EQ(locked->border->sprite, locked->lockedSprite);
    EXPECT_EQ(locked->preview->sprite, locked->lockedPreviewSprite);

    // A tap on a locked tile chooses nothing; a tap on an open one chooses it.
    TapAt(locked->GetClickArea()->WorldCentre());
    TapAt(next->GetClickArea()->WorldCentre());
    // Both taps are checked together: either one getting through would have started a transition
    // and set the pack.
    EXPECT_EQ(menu->activeMenu, ID::PACK_SELECT);
    EXPECT_EQ(menu->selectedPackId, "");
    TapAt(open->GetClickArea()->WorldCentre());
    EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
    EXPECT_EQ(menu->selectedPackId, "p0");
}

TEST(PackSelectTileText, TheUnlockLineCountsStickersInThreeLines) {
    // A single sticker takes the singular word; the line breaks are part of the text.
    EXPECT_EQ(PackSelectTile::UnlockText(1), "Get 1 more\nsticker\nto unlock");
    EXPECT_EQ(PackSelectTile::UnlockText(2), "Get 2 more\nstickers\nto unlock");
    EXPECT_EQ(PackSelectTile::UnlockText(3), "Get 3 more\nstickers\nto unlock");
}

TEST_F(PackSelectTest, ChoosingAPackPulsesItsTileSendsThePageRightAndOpensItsGallery) {
    OpenPackSelect();
    const auto tiles = Tiles();
    // Copied before the choice, because the view lets go of its arrows at once while they are
    // still sliding out.
    Ref<PageTurnArrow> left = packs->leftArrow, right = packs->rightArrow;
    Choose("p1");
    EXPECT_EQ(menu->selectedPackId, "p1");
    EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
    EXPECT_TRUE(tiles[1]->GetTween("pulse")->activated);
    EXPECT_FALSE(tiles[0]->GetTween("pulse")->activated);
    // Tile j waits 0.5 + 0.05 × (4 − j) seconds: the order of a turn to the left, held back half a
    // second so the chosen tile's pulse can be seen.
    ExpectDelays(tiles, "leave", {0.7f, 0.65f, 0.6f, 0.55f});
    for (auto& tile : tiles) EXPECT_FALSE(tile->respondToClick->enabled);
    // The view forgets its tiles at once, though they are still on screen. That is why the second
    // choice and the arrow press below find nothing to act on.
    EXPECT_TRUE(packs->packSelectTiles.empty());
    EXPECT_FALSE(packs->leftArrow);
    EXPECT_FALSE(packs->rightArrow);
    EXPECT_FALSE(Exists("promptBanner"));
    // A second tap, or an arrow, while the page leaves changes nothing.
    Choose("p0");
    TurnPage("1");
    EXPECT_EQ(menu->selectedPackId, "p1");
    EXPECT_EQ(packs->pageIndex, 0);
    EXPECT_TRUE(packs->packSelectTiles.empty());

    // The gallery opens between 1.4 and 1.6 seconds after the choice, later than the one-second
    // transitions, as the tiles start leaving late.
    Run(1.4f);
    EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
    Run(0.2f);
    EXPECT_EQ(menu->activeMenu, ID::GALLERY);
    EXPECT_EQ(ScreenViews().back(), "GALLERY");
    for (auto& tile : tiles) EXPECT_FALSE(tile);
    EXPECT_FALSE(left);
    EXPECT_FALSE(right);
    Run(2);
    EXPECT_TRUE(Exists("playButton"));
    EXPECT_TRUE(Exists("topBannerBacking"));
}

TEST_F(PackSelectTest, TheGalleryStandInPlaysAQuizOrGoesBackToTheSamePage) {
    // Opens the first eight packs, so that p4 and p5 on the second page can be chosen.
    stickers->saveData.unlockedPackCount = 8;
    OpenPackSelect();
    TurnPage("1");
    Run(2);
    Choose("p4");
    // Covers the longer transition after a choice and the gallery's own slide in.
    Run(3.5f);
    ASSERT_EQ(menu->activeMenu, ID::GALLERY);
    Fire(events::OnBackFromGalleryButtonPressed);
    Run(1.1f);
    ASSERT_EQ(menu->activeMenu, ID::PACK_SELECT);
    Run(2);
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p4", "p5", "p6", "p7"})) << "the page is remembered";
    EXPECT_FALSE(Dimmed(packs->leftArrow));

    // Set by hand, since this test reaches the quiz without going through table select.
    quiz->selectedTables = {2, 3};
    Choose("p5");
    Run(3.5f);
    ASSERT_EQ(menu->activeMenu, ID::GALLERY);
    Fire(events::OnGalleryPlayButtonPressed);
    EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
    // The banner and the button are gone within a tick, long before the quiz begins.
    EXPECT_FALSE(Exists("topBannerBacking"));
    EXPECT_FALSE(Exists("playButton"));
    Run(1.1f);
    EXPECT_EQ(menu->activeMenu, ID::ACTIVE_QUIZ);
    EXPECT_EQ(menu->selectedPackId, "p5");
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"PACK_SELECT", "GALLERY", "PACK_SELECT", "GALLERY", "ACTIVE_QUIZ"}));
}

TEST_F(PackSelectTest, BackSendsThePageRightAndComesBackToTheSamePage) {
    OpenPackSelect();
    TurnPage("1");
    Run(2);
    const auto tiles = Tiles();
    Ref<PageTurnArrow> left = packs->leftArrow;
    Fire(events::OnBackFromPackSelectPressed);
    // Going back uses the same delays as choosing a pack, though no tile was chosen.
    ExpectDelays(tiles, "leave", {0.7f, 0.65f, 0.6f, 0.55f});
    EXPECT_FALSE(packs->leftArrow);
    Run(1.6f);
    ASSERT_EQ(menu->activeMenu, ID::TABLE_SELECT);
    EXPECT_FALSE(left);
    for (auto& tile : tiles) EXPECT_FALSE(tile);
    Fire(events::OnContinueFromTableSelectPressed);
    Run(1.1f);
    ASSERT_EQ(menu->activeMenu, ID::PACK_SELECT);
    // The page index outlives the tiles, so the second page is built again from it.
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p4", "p5", "p6", "p7"}));
}

TEST_F(PackSelectTest, AnOverlaySendsTilesAndArrowsOutKeepsTheStripAndItsBackRebuildsTheSamePage) {
    OpenPackSelect();
    TurnPage("1");
    Run(2);
    const auto tiles = Tiles();
    Fire(events::OnFeedbackButtonPressed);
    ExpectDelays(tiles, "leave", {0.7f, 0.65f, 0.6f, 0.55f});
    // The tiles leave to the right, one screen width past their places, as they do when a pack is
    // chosen.
    for (auto& tile : tiles) EXPECT_NEAR(End(tile.Get(), "leave").x, End(tile.Get(), "enter").x + 1, 1e-5);
    EXPECT_FALSE(packs->leftArrow);
    EXPECT_FALSE(packs->rightArrow);
    EXPECT_TRUE(Exists("buttonBacking"));
    // An overlay opens after about one second, sooner than a gallery. The last tile waits 0.7
    // seconds, so it has to be out and destroyed in the time left.
    Run(1.1f);
    ASSERT_EQ(menu->activeMenu, ID::FEEDBACK_PROMPT);
    for (auto& tile : tiles) EXPECT_FALSE(tile);
    Run(2);
    Fire(events::OnBackFromFeedbackViewPressed);
    Run(1.1f);
    ASSERT_EQ(menu->activeMenu, ID::PACK_SELECT);
    EXPECT_EQ(PacksOnScreen(), (std::vector<std::string>{"p4", "p5", "p6", "p7"}));
    // Exactly one of each: the strip stayed up under the overlay, and rebuilding the page must not
    // add a second.
    EXPECT_EQ(CountOf("promptBanner"), 1u);
    EXPECT_EQ(CountOf("buttonBacking"), 1u);
    EXPECT_EQ(CountOf("topBannerBacking"), 1u);
}

TEST_F(PackSelectTest, WithNoPacksThereIsNoPageAndTheArrowsDoNothing) {
    // Emptied before the view opens, because the page is built from this list on opening.
    stickers->orderedPackIds.clear();
    OpenPackSelect();
    EXPECT_EQ(packs->GetTotalPages(), 0);
    EXPECT_TRUE(packs->packSelectTiles.empty());
    EXPECT_TRUE(Dimmed(packs->leftArrow));
    EXPECT_FALSE(Dimmed(packs->rightArrow));
    TurnPage("1");
    TurnPage("-1");
    // A direction that is not a number must do no harm either; the page index stays at 0.
    TurnPage("right");
    EXPECT_EQ(packs->pageIndex, 0);
    EXPECT_TRUE(packs->packSelectTiles.empty());
}

TEST_F(PackSelectTest, TheArrowsStopWithTheirOuterEdgeOnTheSafeAreasEdgeAlsoAfterARotation) {
    OpenPackSelect();
    // Reads the arrows from the view on each call, so the same checks hold before and after the
    // rotation.
    auto expectArrowsOnTheEdges = [&] {
        for (auto [arrow, side] : {std::pair{packs->leftArrow.Get(), -1.0f}, std::pair{packs->rightArrow.Get(), 1.0f}}) {
            ASSERT_NE(arrow, nullptr);
            SpriteDrawable* sprite = arrow->fitSprite->GetSpriteDrawable();
            const Rect drawn = sprite->WorldBounds();
            const float edge = ScreenManager::RelativePosToUnitPos({side * 0.5f, 0}).x;
            // The outer edge is the left side of the left arrow and the right side of the right
            // one, so x is used for one and x plus the width for the other.
            EXPECT_NEAR(side < 0 ? drawn.x : drawn.x + drawn.w, edge, 1e-3) << side;
            // The touch area follows the drawn width, so it has to be sized again when the sprite
            // is.
            EXPECT_NEAR(arrow->GetClickArea()->size.x, drawn.w, 1e-4);
            EXPECT_EQ(arrow->spriteHolder->localScale.x, side) << "the left arrow is mirrored";
            EXPECT_LT(arrow->GetNode().localPosition.z, 0) << "in front of the tiles";
        }
    };
    expectArrowsOnTheEdges();
    // A rotation regrids the page (one row on a wide screen) and the tiles stay in place.
    Resize(1000, 400);
    Run(0.5f);
    expectArrowsOnTheEdges();
    const auto tiles = Tiles();
    // First and last tile at the same height means all four now stand in one row.
    EXPECT_NEAR(End(tiles[0].Get(), "enter").y, End(tiles[3].Get(), "enter").y, 1e-4);
    for (auto& tile : tiles) {
        // The tween keeps its end in relative units while the node sits in world units, so the end
        // is converted first. A match shows that the settled tile was moved along with its tween's
        // new end.
        const Vec2 at = ScreenManager::RelativePosToUnitPos(End(tile.Get(), "enter"));
        EXPECT_NEAR(tile->GetNode().localPosition.x, at.x, 1e-3);
    }
    // The arrow's own tap turns the page.
    TapAt(packs->rightArrow->GetClickArea()->WorldCentre());
    EXPECT_EQ(packs->pageIndex, 1);
}

}  // namespace
}  // namespace vexla::testing
