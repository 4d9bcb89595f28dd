// The compound sticker tile from its template: the picture's crop, the three states (owned,
// shiny, not owned) with the copy badge, the fit to a box, the badge's fades and the flash.
#include "stickers/views/CompoundStickerTile.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/SceneFixture.h"
#include "tween/Tween.h"

using namespace vexla;

namespace {

// Compares without a tolerance, so a crop has to land on exactly the expected pixels.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.w, expected.w);
    EXPECT_EQ(actual.h, expected.h);
}

TEST(CentredCropRect, CutsTheWiderOrTallerSideEvenly) {
    struct Case {
        int w, h;
        Vec2 proportions;
        Rect expected;  // from the bottom-left corner
    };
    // The crop is the largest one of the given proportions. 400x300 cut square leaves 100 columns
    // over, 50 on each side; 400x400 cut to 4:3 keeps the full width and 400 * 3 / 4 = 300 rows,
    // starting at 50. With 301x200 the spare 101 columns do not halve evenly: the start is rounded
    // down to 50 and the odd column falls on the right.
    const Case cases[] = {
        {400, 300, {1, 1}, {50, 0, 300, 300}},
        {300, 450, {1, 1}, {0, 75, 300, 300}},
        {301, 200, {1, 1}, {50, 0, 200, 200}},
        {400, 400, {4, 3}, {0, 50, 400, 300}},
        {256, 256, {1, 1}, {0, 0, 256, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ExpectRect(CentredCropRect(c.w, c.h, c.proportions), c.expected);
    }
}

class TileTest : public vexla::testing::WidgetTest {
protected:
    CompoundStickerTile* tile = nullptr;

    void SetUp() override {
        WidgetTest::SetUp();
        // The odd height leaves 451 - 300 = 151 rows to cut, so the two strips differ by one row.
        // With an even height, mixing up top and bottom would go unnoticed.
        platform.resources.textureSizes["stickers/animals/cat.png"] = {300, 451};
        tile = Instantiate("CompoundStickerTile")->GetComponent<CompoundStickerTile>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use tile
        // without checking it.
        ASSERT_NE(tile, nullptr);
        tile->ApplyStickerSource({"Cat", "stickers/animals/cat.png"});
        Tick();
    }
    StickerCopyCountHolder& Badge() { return *tile->copyCountHolder.Get(); }
    static StickerItemSaveData Save(int count, bool shiny) { return {"cat", count, shiny}; }
};

TEST_F(TileTest, ShowsTheNameAndTheCentredSquareOfThePicture) {
    EXPECT_EQ(tile->titleText->text, "Cat");
    ASSERT_TRUE(tile->picture->sprite);
    // 75 rows cut below and 76 above: counted from the texture's top, the square starts at 76.
    ExpectRect(tile->picture->sprite->rect, {0, 76, 300, 300});
    EXPECT_EQ(tile->picture->sprite->texture->path, "stickers/animals/cat.png");
}

TEST_F(TileTest, APictureThatCannotBeLoadedLeavesTheTileWithoutOne) {
    // SetUp has already given the tile the cat picture, so this also checks that a failed load
    // clears the old sprite.
    tile->ApplyStickerSource({"Ghost", "stickers/none/ghost.png"});
    EXPECT_FALSE(tile->picture->sprite);
    EXPECT_EQ(tile->titleText->text, "Ghost");
    // Nothing is expected of these two calls except that an owned state and a frame get by without
    // a sprite.
    tile->ApplySaveData(Save(2, false));
    Tick();
}

TEST_F(TileTest, TheThreeStatesWithTheirBadge) {
    struct Case {
        StickerItemSaveData save;
        const char* frame;
        bool pictureShown;
        float nameAlpha;
        bool badgeShown;
        const char* badgeText;
    };
    // A count of 0 wins over the shiny flag, and the badge needs at least two copies. Its text
    // follows the count even while it is hidden. The rows run in turn on one tile, so each state
    // is applied over the one before.
    const Case cases[] = {
        {Save(0, false), "frame_empty", false, 0.5f, false, "0"},
        {Save(0, true), "frame_empty", false, 0.5f, false, "0"},
        {Save(1, false), "frame_standard", true, 1, false, "1"},
        {Save(2, false), "frame_standard", true, 1, true, "2"},
        {Save(3, true), "frame_shiny", true, 1, true, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.save.awardedCount) + (c.save.isShiny ? " shiny" : ""));
        tile->ApplySaveData(c.save);
        ASSERT_TRUE(tile->frame->sprite);
        // Only a part of the path is compared, so the frames may move to another folder; the full
        // path is printed on failure.
        EXPECT_NE(tile->frame->sprite->texture->path.find(c.frame), std::string::npos)
            << tile->frame->sprite->texture->path;
        EXPECT_EQ(tile->picture->visible, c.pictureShown);
        EXPECT_EQ(tile->titleText->colour, Colour(1, 1, 1, c.nameAlpha));
        EXPECT_EQ(Badge().showing, c.badgeShown);
        EXPECT_EQ(Badge().backing->visible, c.badgeShown);
        EXPECT_EQ(Badge().outline->visible, c.badgeShown);
        EXPECT_EQ(Badge().countDrawable->visible, c.badgeShown);
        EXPECT_EQ(Badge().countText->text, c.badgeText);
    }
}

TEST_F(TileTest, FitsInsideABoxKeepingItsShape) {
    // The smaller of the two ratios wins. The results fit a tile 1 unit wide and 1.25 tall: min(2
    // / 1, 3 / 1.25) = 2 here, and min(3 / 1, 2 / 1.25) = 1.6 for the second box. The second scale
    // replaces the first and does not multiply it, and z stays at 1.
    tile->FitInsideUnitSize({2, 3});
    EXPECT_FLOAT_EQ(tile->GetNode().localScale.x, 2);
    EXPECT_FLOAT_EQ(tile->GetNode().localScale.y, 2);
    tile->FitInsideUnitSize({3, 2});
    EXPECT_FLOAT_EQ(tile->GetNode().localScale.x, 1.6f);
    EXPECT_FLOAT_EQ(tile->GetNode().localScale.z, 1);
}

TEST_F(TileTest, TheBadgeFadesOnlyWhileShown) {
    tile->ApplySaveData(Save(1, false));
    // One copy shows no badge, so the request must not start the tween at all.
    tile->FadeOutCopyCount();
    for (auto& conductor : Badge().tweenConductors) EXPECT_FALSE(conductor->GetContainedTween("fadeOut")->activated);

    tile->ApplySaveData(Save(2, false));
    ASSERT_EQ(Badge().tweenConductors.size(), 3u);
    tile->FadeOutCopyCount();
    // Half a second has to cover the whole fade: the alphas are compared exactly, so they must
    // have reached their end values and not just come close.
    Run(0.5f);
    EXPECT_EQ(Badge().countText->colour.a, 0);
    EXPECT_EQ(Badge().backing->tint.a, 0);
    tile->FadeInCopyCount();
    Run(0.5f);
    EXPECT_EQ(Badge().countText->colour.a, 1);
    EXPECT_EQ(Badge().outline->tint.a, 1);
}

TEST_F(TileTest, TheOutlineFlashPicksItsOutlineAndGoesAway) {
    Node* node = Instantiate("StickerOutlinePulse");
    auto* pulse = node->GetComponent<StickerOutlinePulse>();
    ASSERT_NE(pulse, nullptr);
    // Both states are applied to the same pulse, the basic one last, so the outline has to be
    // chosen anew on each call.
    pulse->ApplyShinyState(true);
    EXPECT_NE(pulse->outlineDrawable->sprite->texture->path.find("outline_shiny"), std::string::npos);
    pulse->ApplyShinyState(false);
    EXPECT_NE(pulse->outlineDrawable->sprite->texture->path.find("outline_basic"), std::string::npos);
    pulse->ApplyRelativeScreenSize({0.3f, 0.2f});
    EXPECT_EQ(pulse->relativeScreenSize, Vec2(0.3f, 0.2f));
    // The Ref turns empty when its node is destroyed, whereas node and pulse are plain pointers
    // that must not be used after the run below.
    Ref<Node> alive(node);
    Run(1);
    EXPECT_FALSE(alive);
}

}  // namespace
