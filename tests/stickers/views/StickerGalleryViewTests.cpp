// The sticker gallery on the menu scene: the grid of a pack's stickers in portrait and
// landscape, the close-up opened and closed by taps and by "Back to Gallery", the award
// animation after a quiz, and the gallery's rows of the menu state machine.
#include "stickers/views/StickerGalleryView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "stickers/StickerTestSupport.h"
#include "menus/MenuFixture.h"
#include "platform/ClickArea.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/CompoundStickerTile.h"
#include "stickers/views/StickerGalleryItem.h"
#include "tween/Tween.h"

namespace vexla::testing {
namespace {

constexpr int kFirstFinger = 41;

class GalleryTest : public MenuTest {
protected:
    StickerGalleryView* gallery = nullptr;
    StickerCollectionManager* collection = nullptr;

    void SetUp() override {
        MenuTest::SetUp();
        // Pack "p0" of 12 stickers s0 … s11, named "Name 0" …
        platform.resources.texts[StickerCollectionManager::kDefaultSourceAsset] =
            MakeSource({.packs = {{"p0", 12}}, .automatic = {"p0"}}).dump();
        collection = stickers;
        collection->Initialise();
        Node* node = Listener("StickerGalleryView");
        gallery = node->AddComponent<StickerGalleryView>();
        gallery->relativeScreenDimsToFit = {0.96f, 0.78f};
        menu->galleryView = gallery;
        Tick();
    }

    void Own(int sticker, int copies, bool shiny = false) {
        StickerItemSaveData* data = collection->GetStickerSaveData("p0", StickerId(sticker));
        ASSERT_NE(data, nullptr);
        data->awardedCount = copies;
        data->isShiny = shiny;
    }
    void OpenGallery() {
        EventManager::FireEventWithObject(events::OnRequestShowGallery, EventArg(std::string("p0")));
        Run(2);
    }
    void Run(float seconds) { Tick(static_cast<int>(std::lround(seconds * 60))); }
    StickerGalleryItem& Item(int i) { return *gallery->galleryItems.at(static_cast<size_t>(i)).Get(); }

    // A finger on the item's click area and off again, as a child taps.
    void Tap(StickerGalleryItem& item) {
        const Vec2 at = camera->WorldToScreen(item.GetClickArea()->WorldCentre());
        platform.input.Press(kFirstFinger, at);
        Tick();
        platform.input.Release(kFirstFinger);
        Tick();
    }
    // A finger on the centre of a registered button's click area and off again.
    void TapButton(std::string_view id) {
        UIRegistryElement* e = UIRegistry::instance->GetElement(id);
        ASSERT_NE(e, nullptr) << id;
        const Vec2 at = camera->WorldToScreen(e->GetNode().GetComponent<ClickArea>()->WorldCentre());
        platform.input.Press(kFirstFinger, at);
        Tick();
        platform.input.Release(kFirstFinger);
        Tick();
    }
    // The tile's extent on screen, in world units.
    static Vec2 TileSize(StickerGalleryItem& item) {
        const CompoundStickerTile& tile = *item.stickerTile.Get();
        const Vec3 s = tile.GetNode().WorldScale();
        return {tile.rawDims.x * s.x, tile.rawDims.y * s.y};
    }
};

TEST_F(GalleryTest, TwelveStickersFillTheAreaOnAGridInPortraitAndLandscape) {
    Own(0, 1);
    OpenGallery();
    ASSERT_EQ(gallery->galleryItems.size(), 12u);
    // The last sticker moves first; the swoosh goes with it.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(Item(i).GetTween("enter")->delay, 0.5f * (12 - i) / 12, 1e-5) << i;
    EXPECT_EQ(Item(11).GetTween("enter")->soundOnBegin.effectId, "short_swoosh");
    EXPECT_EQ(Item(0).GetTween("enter")->soundOnBegin.effectId, "");

    struct Screen {
        const char* name;
        Vec2 pixels;
    };
    for (const Screen& s : {Screen{"portrait", {600, 1000}}, Screen{"tall portrait", {600, 1300}},
                            Screen{"landscape", {1000, 600}}}) {
        SCOPED_TRACE(s.name);
        Resize(s.pixels.x, s.pixels.y);
        Run(1);
        // The area under the top banner, in units around the safe area's centre.
        const Vec2 c = menu->AdjustRelativePositionDueToTopBanner({0, 0});
        const Vec2 d = menu->AdjustRelativeDimsDueToTopBanner(gallery->relativeScreenDimsToFit);
        const Vec2 lo = ScreenManager::RelativePosToUnitPos(c - d * 0.5f);
        const Vec2 hi = ScreenManager::RelativePosToUnitPos(c + d * 0.5f);
        std::vector<float> xs, ys;
        for (int i = 0; i < 12; ++i) {
            StickerGalleryItem& item = Item(i);
            const Vec3 p = item.GetNode().localPosition;
            const Vec2 half = TileSize(item) * 0.5f;
            EXPECT_GE(p.x - half.x, lo.x - 1e-3f) << i;
            EXPECT_LE(p.x + half.x, hi.x + 1e-3f) << i;
            EXPECT_GE(p.y - half.y, lo.y - 1e-3f) << i;
            EXPECT_LE(p.y + half.y, hi.y + 1e-3f) << i;
            ExpectVec2(TileSize(item), TileSize(Item(0)));
            // The click area covers the tile.
            ExpectVec2(item.GetClickArea()->size, TileSize(item));
            // In the pack's order: left to right, then down.
            if (i > 0) {
                const Vec3 q = Item(i - 1).GetNode().localPosition;
                EXPECT_TRUE(p.y < q.y - 1e-3f || (std::abs(p.y - q.y) < 1e-3f && p.x > q.x)) << i;
            }
            for (int j = 0; j < i; ++j) {
                const Vec3 q = Item(j).GetNode().localPosition;
                const bool apart = std::abs(p.x - q.x) >= 2 * half.x - 1e-3f || std::abs(p.y - q.y) >= 2 * half.y - 1e-3f;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
            if (std::none_of(xs.begin(), xs.end(), [&](float x) { return std::abs(x - p.x) < 1e-3f; })) xs.push_back(p.x);
            if (std::none_of(ys.begin(), ys.end(), [&](float y) { return std::abs(y - p.y) < 1e-3f; })) ys.push_back(p.y);
        }
        EXPECT_EQ(xs.size() * ys.size(), 12u);
        // Packed around the area's centre, reaching across it on one axis (less the air
        // left between the stickers and the strips).
        const Vec2 tile = TileSize(Item(0));
        const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
        const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
        const Vec2 extent{*maxX - *minX + tile.x, *maxY - *minY + tile.y};
        const Vec2 middle{(*maxX + *minX) / 2, (*maxY + *minY) / 2};
        ExpectVec2(middle, ScreenManager::RelativePosToUnitPos(c), 1e-3f);
        EXPECT_TRUE(extent.x > 0.9f * (hi.x - lo.x) || extent.y > 0.9f * (hi.y - lo.y)) << extent.x << " x " << extent.y;
    }
}

// Each name is fitted to its plate in the frame the gallery is built in. The tiles are
// sized to their cells only after the names are set, and a name fitted while its tile had
// no size yet was drawn at its unfitted size in that frame: huge, across the screen.
TEST_F(GalleryTest, NamesFitTheirTilesInTheFrameTheGalleryIsBuilt) {
    Own(0, 1);
    Own(5, 2, true);
    for (const Vec2 pixels : {Vec2{600, 1000}, Vec2{1000, 600}}) {
        SCOPED_TRACE(std::to_string(int(pixels.x)) + "x" + std::to_string(int(pixels.y)));
        Resize(pixels.x, pixels.y);
        Tick();
        EventManager::FireEventWithObject(events::OnRequestShowGallery, EventArg(std::string("p0")));
        // No frame has run since the items were made: what would be drawn now.
        ASSERT_EQ(gallery->galleryItems.size(), 12u);
        for (int i = 0; i < 12; ++i) {
            StickerGalleryItem& item = Item(i);
            const TextDrawable& name = *item.stickerTile->titleText.Get();
            const Vec2 drawn = name.WorldBounds().Size(), tile = TileSize(item);
            EXPECT_GT(drawn.x, 0) << i;
            EXPECT_LE(drawn.x, tile.x) << i << ": the name is wider than its tile";
            EXPECT_LE(drawn.y, tile.y * 0.4f) << i << ": the name is taller than its plate";
        }
        gallery->DismissGallery();
        Run(2);
    }
}

TEST_F(GalleryTest, ATapOpensTheCloseUpAndASecondTapReturnsIt) {
    Own(1, 2);
    OpenGallery();
    StickerGalleryItem& lion = Item(1);
    const Vec3 cell = lion.GetNode().localPosition;
    const size_t viewsBefore = ScreenViews().size();

    // A sticker not owned yet does nothing.
    Tap(Item(0));
    EXPECT_FALSE(Item(0).isShowingInCentre);
    EXPECT_EQ(ScreenViews().size(), viewsBefore);

    Tap(lion);
    EXPECT_EQ(ScreenViews().back(), "STICKER_CLOSEUP:Name 1");
    EXPECT_EQ(menu->activeMenu, GameMenuViewID::STICKER_CLOSEUP);
    EXPECT_TRUE(lion.isShowingInCentre);
    EXPECT_TRUE(Exists("dismissStickerButton"));
    EXPECT_FALSE(Exists("playButton"));
    Run(1.5f);
    // Between the top banner and "Back to Gallery", grown so that the tile fills the
    // close-up box; the others wait off screen to the right, kept for the way back.
    ExpectVec2(lion.GetNode().localPosition.xy(), ScreenManager::RelativePosToUnitPos(menu->CloseUpArea().centre));
    const Vec2 box = ScreenManager::RelativePosToUnitPos(lion.relativeScreenDimsOnZoomedIn);
    const Vec2 shown = TileSize(lion);
    EXPECT_NEAR(std::min(box.x / shown.x, box.y / shown.y), 1, 1e-3);
    EXPECT_GT(Item(2).GetNode().localPosition.x, ScreenManager::RelativePosToUnitPos({0.5f, 0}).x);
    EXPECT_TRUE(Item(2).GetNode().IsAlive());

    // The close-up takes its tap on release.
    Tap(lion);
    EXPECT_EQ(ScreenViews().back(), "GALLERY");
    Tick(3);
    // A tap while it moves back is reported again and moves nothing.
    Tap(lion);
    EXPECT_EQ(ScreenViews().back(), "GALLERY");
    EXPECT_EQ(ScreenViews()[ScreenViews().size() - 2], "GALLERY");
    EXPECT_TRUE(lion.GetTween("returnFromCentre")->activated);
    Run(1.5f);
    EXPECT_FALSE(lion.isShowingInCentre);
    ExpectVec3(lion.GetNode().localPosition, cell);
    ExpectVec3(lion.GetNode().localScale, Vec3::One());
    EXPECT_LT(std::abs(Item(2).GetNode().localPosition.x), ScreenManager::RelativePosToUnitPos({0.5f, 0}).x);
    EXPECT_TRUE(Exists("playButton"));
    EXPECT_TRUE(Exists("backButton"));
    EXPECT_FALSE(Exists("dismissStickerButton"));
}

// A phone on its side, so short that the touch-sized strips take most of it: the close-up
// shrinks into the space between the top banner and "Back to Gallery".
TEST_F(GalleryTest, OnAShortScreenTheCloseUpStaysClearOfTheBanners) {
    platform.screen.dpi = 320;
    Resize(640, 360);
    Tick();
    Own(6, 1);
    OpenGallery();
    Tap(Item(6));
    Run(1.5f);
    StickerGalleryItem& item = Item(6);
    const float centre = item.GetNode().WorldPosition().y;
    const float half = TileSize(item).y / 2;
    const Rect banner = UIRegistry::instance->GetElement("topBannerBacking")->GetNode().GetComponentInChildren<Drawable>()->WorldBounds();
    const Rect button = UIRegistry::instance->GetElement("dismissStickerButton")->GetClickArea()->WorldBounds();
    EXPECT_LE(centre + half, banner.y + 1e-3f);
    EXPECT_GE(centre - half, button.y + button.h - 1e-3f);
    EXPECT_GT(item.defaultFullscreenScale, 1);
}

// "Back to Gallery" brings the sticker back without a screen view, and the gallery's own
// buttons work again afterwards, as after a close-up ended by a tap.
TEST_F(GalleryTest, BackToGalleryReturnsTheStickerAndTheGallerysButtonsWorkAgain) {
    for (std::string_view next : {"playButton", "backButton"}) {
        SCOPED_TRACE(std::string(next));
        quiz->selectedTables = {7};
        Own(4, 1);
        OpenGallery();
        Tap(Item(4));
        Run(1.5f);
        const size_t views = ScreenViews().size();
        ASSERT_TRUE(Exists("dismissStickerButton"));
        TapButton("dismissStickerButton");
        Run(1.5f);
        EXPECT_FALSE(Item(4).isShowingInCentre);
        EXPECT_EQ(ScreenViews().size(), views);
        EXPECT_EQ(menu->activeMenu, GameMenuViewID::GALLERY);
        ASSERT_TRUE(Exists(std::string(next)));
        TapButton(next);
        EXPECT_EQ(menu->activeMenu, GameMenuViewID::SCREEN_TRANSITION);
        Run(2);
        EXPECT_EQ(menu->activeMenu, next == "playButton" ? GameMenuViewID::ACTIVE_QUIZ : GameMenuViewID::PACK_SELECT);
        SetUp();
    }
}

// A second owned sticker tapped while the first is still on its way back opens no close-up,
// reports none and leaves the gallery's buttons working.
TEST_F(GalleryTest, AStickerTappedWhileAnotherMovesBackOpensNothingAndKeepsTheGallery) {
    quiz->selectedTables = {7};
    Own(1, 1);
    Own(2, 1);
    OpenGallery();
    Tap(Item(1));
    Run(1.5f);
    Tap(Item(1));
    ASSERT_TRUE(Item(1).GetTween("returnFromCentre")->activated);
    const std::vector<std::string> views = ScreenViews();
    ASSERT_EQ(views.back(), "GALLERY");
    Tap(Item(2));
    EXPECT_EQ(ScreenViews(), views);
    EXPECT_FALSE(Item(2).isShowingInCentre);
    EXPECT_EQ(menu->activeMenu, GameMenuViewID::GALLERY);
    Run(1.5f);
    EXPECT_FALSE(Exists("dismissStickerButton"));
    TapButton("playButton");
    EXPECT_EQ(menu->activeMenu, GameMenuViewID::SCREEN_TRANSITION);

    // Tapped once the move is over, it opens.
    SetUp();
    Own(2, 1);
    OpenGallery();
    Tap(Item(2));
    EXPECT_EQ(ScreenViews().back(), "STICKER_CLOSEUP:Name 2");
}

TEST_F(GalleryTest, AZoomedStickerShrinksFromItsZoomAndAResizeUndoesThePinch) {
    Own(2, 1);
    OpenGallery();
    StickerGalleryItem& item = Item(2);
    Tap(item);
    Run(1.5f);
    const float closeUp = item.defaultFullscreenScale;
    ASSERT_GT(closeUp, 1);
    // Two fingers 100 px apart pinched out to 200 px.
    platform.input.Press(1, {250, 500});
    platform.input.Press(2, {350, 500});
    Tick(2);
    platform.input.Move(1, {200, 500});
    platform.input.Move(2, {400, 500});
    Tick();
    platform.input.Release(1);
    platform.input.Release(2);
    Tick();
    EXPECT_NEAR(item.fullscreenScaleMultiplier, 2, 1e-3);

    // A resize puts the plain close-up back (the multiplier stays as it was).
    Resize(660, 1000);
    Tick();
    EXPECT_NEAR(item.GetNode().localScale.x, item.defaultFullscreenScale, 1e-4);

    // Pinch again, then tap: it shrinks from the zoom it has now.
    platform.input.Press(1, {250, 500});
    platform.input.Press(2, {350, 500});
    Tick(2);
    platform.input.Move(1, {225, 500});
    platform.input.Move(2, {375, 500});
    Tick();
    platform.input.Release(1);
    platform.input.Release(2);
    Tick();
    const float zoomed = item.GetNode().localScale.x;
    EXPECT_NEAR(zoomed, 1.5f * item.defaultFullscreenScale, 1e-3);
    Tap(item);
    EXPECT_NEAR(item.GetTween("returnFromCentre")->tweenScale.fromScale, zoomed, 1e-3);
    EXPECT_GT(item.GetNode().localScale.x, item.defaultFullscreenScale);
}

TEST_F(GalleryTest, AMoveCutShortByLeavingDoesNotBlockTheNextVisit) {
    Own(3, 1);
    OpenGallery();
    Tap(Item(3));
    Tick(3);
    // The feedback button sends the gallery away while the sticker is still moving in: the
    // sticker leaves at its zoom, and its move never reports its end.
    ASSERT_TRUE(gallery->transitionIsActive);
    Fire(events::OnFeedbackButtonPressed);
    EXPECT_TRUE(gallery->galleryItems.empty());
    Run(2);
    EXPECT_TRUE(scene->Root().GetComponentsInChildren<StickerGalleryItem>().empty());

    OpenGallery();
    Tap(Item(3));
    EXPECT_TRUE(Item(3).isShowingInCentre);
    EXPECT_TRUE(Item(3).GetTween("moveToCentre")->activated);
}

// After a quiz that awarded stickers 3 (its first copy) and 7 (a second copy), each shows
// its old state until the middle of its pulse; 3 pulses once it has arrived, 7 0.3 s later
// (one award before it) plus its own enter delay; the switch brings the outline flash.
TEST_F(GalleryTest, AwardedStickersSwitchInPackOrderInTheMiddleOfTheirPulses) {
    Own(3, 1);
    Own(7, 2);
    collection->lastAwardedStickers = {StickerId(7), StickerId(3)};
    EventManager::FireEventWithObject(events::OnRequestShowGalleryWithAwards, EventArg(std::string("p0")));
    StickerGalleryItem& first = Item(3);
    StickerGalleryItem& second = Item(7);
    const float enter = first.GetTween("enter")->duration;
    const float pulse = first.GetTween("pulse")->duration;
    const float firstSwitch = 0.5f * 9 / 12 + enter + pulse / 2;
    const float secondSwitch = 0.3f + 0.5f * 5 / 12 + enter + pulse / 2;

    EXPECT_EQ(first.stickerTile->frame->sprite, first.stickerTile->emptyBorder);
    EXPECT_FALSE(second.stickerTile->copyCountHolder->showing);
    std::vector<std::string> order;
    float t = 0;
    const float dt = 1.0f / 60;
    while (t < 3 && order.size() < 2) {
        Tick(1, dt);
        t += dt;
        if (first.stickerTile->frame->sprite == first.stickerTile->standardBorder &&
            std::find(order.begin(), order.end(), "first") == order.end()) {
            EXPECT_NEAR(t, firstSwitch, 2 * dt);
            EXPECT_TRUE(first.GetTween("pulse")->activated);
            order.push_back("first");
        }
        if (second.stickerTile->copyCountHolder->showing &&
            std::find(order.begin(), order.end(), "second") == order.end()) {
            EXPECT_NEAR(t, secondSwitch, 2 * dt);
            EXPECT_EQ(second.stickerTile->copyCountHolder->countText->text, "2");
            order.push_back("second");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // Each switch flashed its outline.
    EXPECT_EQ(first.GetNode().GetComponentsInChildren<StickerOutlinePulse>().size(), 1u);
    EXPECT_EQ(second.GetNode().GetComponentsInChildren<StickerOutlinePulse>().size(), 1u);
    EXPECT_TRUE(Item(0).GetNode().GetComponentsInChildren<StickerOutlinePulse>().empty());
}

// A child taps a new sticker while it still waits for its pulse: it shows its new state
// at once and reaches its full close-up size.
TEST_F(GalleryTest, ANewStickerTappedBeforeItsSwitchOpensInItsNewState) {
    Own(2, 1);
    collection->lastAwardedStickers = {StickerId(2)};
    EventManager::FireEventWithObject(events::OnRequestShowGalleryWithAwards, EventArg(std::string("p0")));
    Run(0.8f);
    StickerGalleryItem& item = Item(2);
    ASSERT_TRUE(item.shouldShowQueuedSaveData);
    ASSERT_EQ(item.stickerTile->frame->sprite, item.stickerTile->emptyBorder);
    Tap(item);
    EXPECT_EQ(item.stickerTile->frame->sprite, item.stickerTile->standardBorder);
    EXPECT_EQ(item.GetNode().GetComponentsInChildren<StickerOutlinePulse>().size(), 1u);
    Run(1.5f);
    EXPECT_NEAR(item.GetNode().localScale.x, item.defaultFullscreenScale, 1e-4);
    EXPECT_FALSE(item.shouldShowQueuedSaveData);
}

TEST_F(GalleryTest, BackLeadsToPackSelectAndPlayStartsAQuizWithoutTheTopBanner) {
    struct Case {
        std::string_view pressed;
        GameMenuViewID next;
        bool topBannerStays;
    };
    const Case cases[] = {{events::OnBackFromGalleryButtonPressed, GameMenuViewID::PACK_SELECT, true},
                          {events::OnGalleryPlayButtonPressed, GameMenuViewID::ACTIVE_QUIZ, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pressed));
        quiz->selectedTables = {7};
        OpenGallery();
        ASSERT_EQ(menu->activeMenu, GameMenuViewID::GALLERY);
        ASSERT_TRUE(Exists("topBannerBacking"));
        const size_t quizzes = service->Events("quiz_began").size();
        Fire(c.pressed);
        EXPECT_EQ(menu->activeMenu, GameMenuViewID::SCREEN_TRANSITION);
        EXPECT_TRUE(gallery->galleryItems.empty());
        EXPECT_EQ(service->Events("quiz_began").size(), quizzes + (c.next == GameMenuViewID::ACTIVE_QUIZ ? 1 : 0));
        Run(0.9f);
        EXPECT_EQ(menu->activeMenu, GameMenuViewID::SCREEN_TRANSITION);
        Run(0.2f);
        EXPECT_EQ(menu->activeMenu, c.next);
        EXPECT_EQ(Exists("topBannerBacking"), c.topBannerStays);
        EXPECT_TRUE(scene->Root().GetComponentsInChildren<StickerGalleryItem>().empty());
        EXPECT_FALSE(Exists("playButton"));
        // Pressed again elsewhere, the gallery's buttons do nothing.
        Fire(c.pressed);
        EXPECT_EQ(menu->activeMenu, c.next);
    }
}

// The feedback button pressed in the very frame that builds the gallery: nothing of the
// gallery is left on screen, and its top banner never comes.
TEST_F(GalleryTest, AGalleryLeftInTheFrameItIsBuiltLeavesNothingBehind) {
    Own(2, 1);
    EventManager::FireEventWithObject(events::OnRequestShowGallery, EventArg(std::string("p0")));
    EventManager::FireEvent(events::OnFeedbackButtonPressed);
    Run(3);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::FEEDBACK_PROMPT);
    EXPECT_TRUE(scene->Root().GetComponentsInChildren<StickerGalleryItem>().empty());
    for (const char* id : {"promptBacking", "promptBanner", "backButton", "playButton", "topBannerBacking",
                           "feedbackButton", "schoolCodeButton"})
        EXPECT_FALSE(Exists(id)) << id;
    for (const auto& child : menu->GetNode().Children()) {
        auto* piece = child->GetComponent<UIRegistryElement>();
        if (piece && child->IsAlive() && UIRegistry::instance->GetElement(piece->identifier) != piece)
            ADD_FAILURE() << piece->identifier << " is on screen but no longer registered";
    }
}

TEST_F(GalleryTest, AnOverlayViewReturnsToTheGalleryOfTheSamePack) {
    Own(5, 1);
    OpenGallery();
    Tap(Item(5));
    Run(1.5f);
    Fire(events::OnSchoolCodeButtonPressed);
    Run(2);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::SCHOOL_CODE);
    EXPECT_FALSE(Exists("dismissStickerButton"));
    Fire(events::OnBackFromSchoolCodeViewPressed);
    Run(2);
    EXPECT_EQ(menu->activeMenu, GameMenuViewID::GALLERY);
    ASSERT_EQ(gallery->galleryItems.size(), 12u);
    EXPECT_FALSE(Item(5).isShowingInCentre);
    EXPECT_EQ(collection->selectedPackId, "p0");
}

}  // namespace
}  // namespace vexla::testing
