// The sticker packet after a quiz, through the menu controller's events: the sealed packet,
// opening it (emerge delays in flip-flop order, each sticker a unit further back, the shiny
// frame), "Continue" two seconds after the stickers settle, continuing to the gallery, an
// empty award, "Continue" before the stickers are out, a rotation while they emerge, and a
// short screen where "Continue" grows.
#include "stickers/views/StickerRevealAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuFixture.h"
#include "platform/ClickArea.h"
#include "stickers/StickerTestSupport.h"
#include "stickers/views/AwardedStickerAnimation.h"
#include "stickers/views/CompoundStickerTile.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/BasicButton.h"
#include "widgets/RespondToClick.h"

namespace vexla::testing {
namespace {

// Hears the gallery request that "Continue" queues.
class GalleryRequestRecorder : public Component {
public:
    std::vector<std::string> heard;
    void OnRequestShowGalleryWithAwards(const std::string& packId) {
        heard.push_back(packId + "@" + std::to_string(GetScene().TickCount()));
    }
    VEXLA_MESSAGES(GalleryRequestRecorder, Component,
        VEXLA_EVENT_HANDLER(OnRequestShowGalleryWithAwards))
};

class StickerRevealTest : public MenuTest {
protected:
    GalleryRequestRecorder* galleryRequests = nullptr;

    void SetUp() override {
        MenuTest::SetUp();
        // The menus' collection read again from one pack of six stickers, as an award leaves
        // it: every sticker owned once, s1 a shiny copy.
        platform.resources.texts[StickerCollectionManager::kDefaultSourceAsset] =
            MakeSource({.packs = {{"p0", 6}}, .automatic = {"p0"}}).dump();
        platform.prefs.SetString(StickerCollectionManager::kOrderedPackIdsKey, "p0");
        for (int i = 0; i < 6; ++i) {
            platform.resources.textureSizes["stickers/p0/" + StickerId(i) + ".png"] = {256, 256};
            platform.prefs.SetString(StickerCollectionManager::StickerKey("p0", StickerId(i)), i == 1 ? "1_1" : "1_0");
        }
        stickers->Initialise();
        galleryRequests = Listener("GalleryRequests")->AddComponent<GalleryRequestRecorder>();
        menu->selectedPackId = "p0";
        Tick();
    }

    // The quiz end as the game flow makes it: the award (here: these stickers), the packet
    // request, then the reveal's screen.
    StickerRevealAnimation& ShowPacket(int stickerCount) {
        stickers->lastAwardedStickers.clear();
        for (int i = 0; i < stickerCount; ++i) stickers->lastAwardedStickers.push_back(StickerId(i));
        menu->activeMenu = GameMenuViewID::ACTIVE_QUIZ;
        EventManager::FireEvent(events::OnRequestStickerReveal);
        menu->UpdateViewID(GameMenuViewID::STICKER_REVEAL, "");
        Tick();
        EXPECT_TRUE(menu->stickerRevealAnimation);
        return *menu->stickerRevealAnimation;
    }
    StickerRevealAnimation& Open(int stickerCount) {
        StickerRevealAnimation& packet = ShowPacket(stickerCount);
        Fire(events::OnRequestStickerPackOpen);
        return packet;
    }
    static Node* ContinueNode() {
        UIRegistryElement* e = UIRegistry::instance->GetElement("continueFromStickersButton");
        return e ? &e->GetNode() : nullptr;
    }
    static Vec2 RelativePos(const Node& node) { return ScreenManager::UnitPosToRelativePos(node.localPosition.xy()); }
    static bool AllEmerged(StickerRevealAnimation& packet) {
        for (auto& s : packet.awardedStickers)
            if (!s || !s->hasEmerged) return false;
        return true;
    }
    float Now() const { return static_cast<float>(scene->TickCount()) / 60; }
};

TEST_F(StickerRevealTest, TheSealedPacketWaitsForATapAndOpensOnce) {
    StickerRevealAnimation& packet = ShowPacket(3);
    EXPECT_EQ(menu->activeMenu, GameMenuViewID::STICKER_REVEAL);
    EXPECT_EQ(ScreenViews(), std::vector<std::string>{"STICKER_REVEAL"});
    EXPECT_TRUE(packet.awardedStickers.empty());
    EXPECT_TRUE(packet.packetTop->visible);
    EXPECT_EQ(packet.respondToClick->eventOnPressed, "OnRequestStickerPackOpen");
    // A repeated request builds no second packet.
    Fire(events::OnRequestStickerReveal);
    EXPECT_EQ(menu->stickerRevealAnimation.Get(), &packet);

    // A touch on the packet opens it: the halves leave, the top hides, the stickers come out.
    TapAt(packet.GetNode().WorldPosition().xy());
    EXPECT_EQ(menu->activeMenu, GameMenuViewID::STICKER_REVEAL);
    EXPECT_FALSE(packet.packetTop->visible);
    EXPECT_FALSE(packet.respondToClick->enabled);
    for (TweenConductor* half : {packet.leftConductor.Get(), packet.rightConductor.Get()})
        EXPECT_TRUE(half->GetContainedTween("dismiss")->activated);
    ASSERT_EQ(packet.awardedStickers.size(), 3u);
    EXPECT_TRUE(ContinueNode());

    // Tapped again, nothing more comes out.
    TapAt(packet.GetNode().WorldPosition().xy());
    Fire(events::OnRequestStickerPackOpen);
    EXPECT_EQ(packet.awardedStickers.size(), 3u);
    EXPECT_EQ(CountOf("continueFromStickersButton"), 1u);
}

TEST_F(StickerRevealTest, StickersLeaveThePacketInFlipFlopOrderEachOneUnitFurtherBack) {
    const struct {
        int count;
        std::vector<float> delays;
    } cases[] = {
        {0, {}},
        {1, {0}},
        {3, {0, 0.6f, 0.3f}},
        {5, {0, 1.2f, 0.3f, 0.9f, 0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        StickerRevealAnimation& packet = Open(c.count);
        ASSERT_EQ(packet.awardedStickers.size(), c.delays.size());
        EXPECT_EQ(packet.DEBUG_gridDefinition.screenRelativeCellLocations.size(), c.delays.size());
        for (size_t i = 0; i < c.delays.size(); ++i) {
            AwardedStickerAnimation& sticker = *packet.awardedStickers[i];
            EXPECT_NEAR(sticker.GetTween("enter")->delay, c.delays[i], 1e-5) << i;
            EXPECT_FLOAT_EQ(sticker.GetNode().localPosition.z, static_cast<float>(i + 1)) << i;
            EXPECT_EQ(sticker.stickerTile->titleText->text, "Name " + std::to_string(i)) << i;
        }
        // Every sticker ends on its own cell of the grid.
        Run(3);
        for (size_t i = 0; i < c.delays.size(); ++i)
            ExpectVec2(RelativePos(packet.awardedStickers[i]->GetNode()),
                           packet.DEBUG_gridDefinition.screenRelativeCellLocations[i], 1e-4f);
        Fire(events::OnContinueFromStickersPressed);
        Run(4);
    }
}

TEST_F(StickerRevealTest, AwardedStickersShowTheirOwnedFrameAndShinyOnesTheShinyFrame) {
    StickerRevealAnimation& packet = Open(3);
    Run(3);
    ASSERT_EQ(packet.awardedStickers.size(), 3u);
    const CompoundStickerTile& plain = *packet.awardedStickers[0]->stickerTile;
    const CompoundStickerTile& shiny = *packet.awardedStickers[1]->stickerTile;
    EXPECT_EQ(plain.frame->sprite, plain.standardBorder);
    EXPECT_TRUE(plain.picture->visible);
    EXPECT_EQ(shiny.frame->sprite, shiny.shinyBorder);
    ASSERT_TRUE(plain.picture->sprite);
    EXPECT_EQ(plain.picture->sprite->texture->path, "stickers/p0/s0.png");
}

TEST_F(StickerRevealTest, ContinueRisesTwoSecondsAfterTheLastStickerSettles) {
    for (int count : {0, 3, 5}) {
        SCOPED_TRACE(count);
        StickerRevealAnimation& packet = Open(count);
        Node* button = ContinueNode();
        ASSERT_TRUE(button);
        const float opened = Now();
        float settled = count == 0 ? opened : -1, rose = -1;
        for (int i = 0; i < 10 * 60 && rose < 0; ++i) {
            Tick();
            if (settled < 0 && AllEmerged(packet)) settled = Now();
            if (rose < 0 && RelativePos(*button).y > -0.6f + 1e-3f) rose = Now();
        }
        ASSERT_GE(settled, 0);
        ASSERT_GE(rose, 0);
        EXPECT_NEAR(rose - settled, 2, 2.5f / 60);
        // The last sticker out (delay 0.3 × (count − 1)) settles after the others.
        if (count > 0) {
            EXPECT_GT(settled - opened, 0.3f * (count - 1));
        }
        Run(1);
        ExpectVec2(RelativePos(*button), {0, -0.4f}, 1e-3f);
        auto* continueButton = button->GetComponent<BasicButton>();
        EXPECT_EQ(continueButton->textToShow, "Continue");
        EXPECT_EQ(continueButton->eventOnPressed, "OnContinueFromStickersPressed");
        Fire(events::OnContinueFromStickersPressed);
        Run(4);
    }
}

TEST_F(StickerRevealTest, ContinueSendsTheStickersAwayAndAsksForTheGalleryASecondLater) {
    StickerRevealAnimation& packet = Open(3);
    Run(6);
    std::vector<Vec2> settledAt;
    for (auto& s : packet.awardedStickers) settledAt.push_back(RelativePos(s->GetNode()));
    Ref<Node> packetNode(&packet.GetNode());

    EventManager::FireEvent(events::OnContinueFromStickersPressed);
    EXPECT_EQ(menu->activeMenu, GameMenuViewID::SCREEN_TRANSITION);
    EXPECT_FALSE(menu->stickerRevealAnimation);
    EXPECT_FALSE(Exists("continueFromStickersButton"));
    const long pressed = scene->TickCount();
    Run(0.9f);
    EXPECT_TRUE(galleryRequests->heard.empty());
    Run(0.2f);
    ASSERT_EQ(galleryRequests->heard.size(), 1u);
    EXPECT_EQ(galleryRequests->heard[0].substr(0, 3), "p0@");
    EXPECT_NEAR(std::stol(galleryRequests->heard[0].substr(3)) - pressed, 60, 2);
    // Each sticker slid one safe-area width to the left.
    ASSERT_TRUE(packetNode);
    for (size_t i = 0; i < settledAt.size(); ++i)
        ExpectVec2(RelativePos(packetNode->GetComponent<StickerRevealAnimation>()->awardedStickers[i]->GetNode()),
                       settledAt[i] + Vec2{-1, 0}, 1e-3f);
    Run(1.8f);
    EXPECT_TRUE(packetNode);
    Run(0.2f);
    EXPECT_FALSE(packetNode);
    EXPECT_EQ(galleryRequests->heard.size(), 1u);
}

TEST_F(StickerRevealTest, ContinueBeforeTheStickersAreOutSendsThemAllAwayAtOnce) {
    StickerRevealAnimation& packet = Open(5);
    Tick(3);
    Fire(events::OnContinueFromStickersPressed);
    for (auto& s : packet.awardedStickers) {
        EXPECT_FALSE(s->GetTween("enter")->activated);
        EXPECT_TRUE(s->GetTween("leave")->activated);
    }
    // None of them is still on its way to its cell a second later.
    Run(1);
    for (auto& s : packet.awardedStickers) {
        EXPECT_FALSE(s->hasEmerged);
        EXPECT_LT(RelativePos(s->GetNode()).x, -0.5f);
    }
}

TEST_F(StickerRevealTest, APacketOpenedOutsideTheRevealOrWithoutAPacketDoesNothing) {
    Fire(events::OnRequestStickerPackOpen);
    Fire(events::OnContinueFromStickersPressed);
    EXPECT_FALSE(Exists("continueFromStickersButton"));
    EXPECT_TRUE(galleryRequests->heard.empty());
    StickerRevealAnimation& packet = ShowPacket(3);
    menu->activeMenu = GameMenuViewID::SCREEN_TRANSITION;
    Fire(events::OnRequestStickerPackOpen);
    EXPECT_FALSE(packet.isOpen);
    EXPECT_FALSE(Exists("continueFromStickersButton"));
}

TEST_F(StickerRevealTest, ARotationWhileStickersEmergeMovesTheArrivedAndRetargetsTheOthers) {
    StickerRevealAnimation& packet = Open(3);
    // Sticker 0 (no delay) has arrived; sticker 1 (0.6 s) is on its way.
    Run(0.8f);
    ASSERT_TRUE(packet.awardedStickers[0]->hasEmerged);
    ASSERT_FALSE(packet.awardedStickers[1]->hasEmerged);
    const std::vector<Vec2> portrait = packet.DEBUG_gridDefinition.screenRelativeCellLocations;

    Resize(1000, 600);
    Tick();
    const std::vector<Vec2> landscape = packet.DEBUG_gridDefinition.screenRelativeCellLocations;
    ASSERT_EQ(landscape.size(), 3u);
    EXPECT_NE(landscape, portrait);
    ExpectVec2(RelativePos(packet.awardedStickers[0]->GetNode()), landscape[0], 1e-4f);
    for (int i : {1, 2}) ExpectVec2(packet.awardedStickers[i]->GetTween("enter")->tweenPosition.endPos, landscape[i], 1e-6f);
    // The packet's touch area follows the new screen.
    ExpectVec2(packet.GetClickArea()->size, ScreenManager::RelativePosToUnitPos(packet.fitTopPack->relativeScreenDims),
                   1e-5f);
    // The tiles fit their new cells.
    const Vec2 cell = ScreenManager::RelativePosToUnitPos(packet.awardedStickers[0]->relativeScreenDims);
    EXPECT_NEAR(cell.x, packet.DEBUG_gridDefinition.unitCellSize.x, 1e-4f);

    Run(2);
    for (int i = 0; i < 3; ++i) ExpectVec2(RelativePos(packet.awardedStickers[i]->GetNode()), landscape[i], 1e-4f);
}

TEST_F(StickerRevealTest, OnAShortScreenTheStickersStayAboveContinue) {
    // A small phone on its side: "Continue" grows to the minimum touch size, a third of the
    // screen's height.
    platform.screen.dpi = 320;
    Resize(640, 360);
    Tick();
    StickerRevealAnimation& packet = Open(3);
    Run(6);
    Node* button = ContinueNode();
    ASSERT_TRUE(button);
    const Rect buttonBounds = button->GetComponent<ClickArea>()->WorldBounds();
    ASSERT_GT(buttonBounds.h, ScreenManager::RelativePosToUnitPos({0, 0.3f}).y);
    const float buttonTop = buttonBounds.y + buttonBounds.h;
    for (auto& sticker : packet.awardedStickers) {
        const Rect tile = sticker->stickerTile->frame->WorldBounds();
        EXPECT_GT(tile.y, buttonTop);
        // Still on the screen at the top.
        EXPECT_LT(tile.y + tile.h, ScreenManager::RelativePosToUnitPos({0, 0.5f}).y + 1e-3f);
    }
}

}  // namespace
}  // namespace vexla::testing
