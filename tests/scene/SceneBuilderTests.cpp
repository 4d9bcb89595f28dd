// The main scene on the fake machine: managers, the views container at the safe area's
// centre, and the letterbox masking exactly what lies outside the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ColourManager.h"
#include "core/EventManager.h"
#include "core/PrefabManager.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "layout/LetterboxOverlay.h"
#include "layout/ScreenManager.h"
#include "menus/GameMenuView.h"
#include "menus/TableSelectView.h"
#include "platform/Camera.h"
#include "quiz/QuestionManager.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "menus/GameMenuView.h"
#include "scene/SceneBuilder.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/AwardedStickerAnimation.h"
#include "stickers/views/StickerRevealAnimation.h"
#include "widgets/AlertOverlay.h"
#include "widgets/ViewsContainer.h"

namespace vexla::testing {
namespace {

struct ScreenCase {
    const char* name;
    Vec2 pixels;
    Rect safeArea;  // empty: the whole screen
};

// A portrait phone with a notch at the top and a home bar at the bottom, the same phone
// in landscape (notch on the left), and a plain screen.
const ScreenCase kScreens[] = {
    {"portrait notch", {1080, 2340}, {0, 102, 1080, 2098}},
    {"landscape notch", {2340, 1080}, {140, 0, 2130, 1080}},
    {"plain", {540, 960}, {}},
};

class MainSceneTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    FakePlatform platform;
    std::unique_ptr<Scene> scene;
    SceneNodes nodes;

    void SetUp() override {
        platform.screen.pixelSize = GetParam().pixels;
        platform.screen.safeArea = GetParam().safeArea;
        platform.screen.dpi = 400;
        if (const char* assets = std::getenv("VEXLA_ASSETS")) platform.resources.fallbackDirectory = assets;
        scene = std::make_unique<Scene>(platform);
        nodes = SceneBuilder::Build(*scene);
        for (int i = 0; i < 3; ++i) scene->Tick(1.0f / 60);
    }

    Rect SafePixels() const { return platform.screen.SafeArea(); }

    // The pixel rectangles drawn by the letterbox bars.
    std::vector<Rect> BarPixelRects() const {
        std::vector<Rect> out;
        const Camera* cam = scene->MainCamera();
        for (SpriteDrawable* bar : nodes.letterbox->GetComponentsInChildren<SpriteDrawable>()) {
            const Rect w = bar->WorldBounds();
            const Vec2 a = cam->WorldToScreen({w.x, w.y}), b = cam->WorldToScreen({w.x + w.w, w.y + w.h});
            out.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
        }
        return out;
    }

    // Samples the screen on a grid (and just inside and outside each safe-area edge): a
    // pixel is covered by a bar exactly when it lies outside the safe area.
    void ExpectBarsCoverExactlyTheOutside() {
        const auto bars = BarPixelRects();
        ASSERT_EQ(bars.size(), 4u);
        const Rect safe = SafePixels();
        const Vec2 px = platform.screen.pixelSize;
        auto covered = [&](Vec2 p) {
            for (const Rect& r : bars)
                if (p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h) return true;
            return false;
        };
        auto inside = [&](Vec2 p) { return p.x > safe.x && p.x < safe.x + safe.w && p.y > safe.y && p.y < safe.y + safe.h; };
        std::vector<Vec2> samples;
        for (float x = 0.5f; x < px.x; x += px.x / 37) samples.push_back({x, 0});
        std::vector<Vec2> grid;
        for (float x = 0.5f; x < px.x; x += px.x / 37)
            for (float y = 0.5f; y < px.y; y += px.y / 53) grid.push_back({x, y});
        for (float e : {-1.5f, 1.5f}) {
            for (float t = 0.05f; t < 1; t += 0.1f) {
                grid.push_back({safe.x + e, safe.y + t * safe.h});
                grid.push_back({safe.x + safe.w + e, safe.y + t * safe.h});
                grid.push_back({safe.x + t * safe.w, safe.y + e});
                grid.push_back({safe.x + t * safe.w, safe.y + safe.h + e});
            }
        }
        int wrong = 0;
        for (Vec2 p : grid) {
            if (p.x < 0 || p.y < 0 || p.x > px.x || p.y > px.y) continue;
            if (covered(p) == inside(p)) {
                if (++wrong <= 5) ADD_FAILURE() << "pixel (" << p.x << ", " << p.y << ") is "
                                                << (inside(p) ? "inside the safe area but masked" : "outside but not masked");
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_P(MainSceneTest, HasTheManagersAndRegistries) {
    EXPECT_NE(EventManager::instance, nullptr);
    ASSERT_NE(ScreenManager::instance, nullptr);
    EXPECT_EQ(platform.screen.targetFrameRate, 60);
    ASSERT_NE(PrefabManager::instance, nullptr);
    EXPECT_NE(PrefabManager::instance->GetPrefab("EmptyNode"), nullptr);
    ASSERT_NE(ColourManager::instance, nullptr);
    EXPECT_NE(ColourManager::instance->GetColour("BTN_ORANGE"), Colour::Black());
    EXPECT_NE(UIRegistry::instance, nullptr);
    ASSERT_NE(AudioManager::instance, nullptr);
    EXPECT_EQ(&AudioManager::instance->GetNode(), nodes.audio);
    ASSERT_NE(ViewsContainer::instance, nullptr);
    EXPECT_EQ(ViewsContainer::instance->liftHolder.Get(), nodes.liftHolder);
    EXPECT_EQ(nodes.liftHolder->GetParent(), nodes.viewsContainer);
    // The camera shows 10 units of the screen's height.
    EXPECT_NEAR(scene->MainCamera()->WorldView().h, 10, 1e-4);
}

// The quiz engine and the game flow sit below the sticker collection and the menus: the
// scene is what links a completed quiz to its award and the end view to the reveal.
// The award is made and stored in the tick the quiz completes, in that tick's commit with
// the completion count; two seconds later the packet shows it.
TEST_P(MainSceneTest, TheQuizCompletionAwardsStickersOfTheSelectedPackAndThePacketShowsThem) {
    auto* stickers = StickerCollectionManager::instance;
    ASSERT_NE(stickers, nullptr);
    ASSERT_FALSE(stickers->orderedPackIds.empty());
    const std::string pack = stickers->orderedPackIds.front();
    stickers->selectedPackId = pack;
    ASSERT_NE(GameMenuView::instance, nullptr);
    GameMenuView::instance->selectedPackId = pack;
    EventManager::QueueEvent("OnQuizComplete", 0);
    scene->Tick(1.0f / 60);
    ASSERT_FALSE(stickers->lastAwardedStickers.empty());
    EXPECT_GT(stickers->GetUniqueOwnedStickerCountInPack(pack), 0);
    const auto& committed = platform.prefs.lastCommitKeys;
    EXPECT_TRUE(committed.count("sequenceCompletionCount"));
    EXPECT_TRUE(committed.count(StickerCollectionManager::CompletionCountKey(pack)));
    for (const auto& id : stickers->lastAwardedStickers)
        EXPECT_TRUE(committed.count(StickerCollectionManager::StickerKey(pack, id))) << id;
    EXPECT_NE(GameMenuView::instance->activeMenu, GameMenuViewID::STICKER_REVEAL);

    // Then the packet is up and the menus show the reveal; opened, it holds the award.
    const std::vector<std::string> awarded = stickers->lastAwardedStickers;
    for (int i = 0; i < 140 && GameMenuView::instance->activeMenu != GameMenuViewID::STICKER_REVEAL; ++i)
        scene->Tick(1.0f / 60);
    EXPECT_EQ(GameMenuView::instance->activeMenu, GameMenuViewID::STICKER_REVEAL);
    ASSERT_TRUE(GameMenuView::instance->stickerRevealAnimation);
    EXPECT_EQ(stickers->lastAwardedStickers, awarded);
    EXPECT_EQ(platform.prefs.GetInt(StickerCollectionManager::CompletionCountKey(pack), 0), 1);
    scene->Tick(1.0f / 60);
    EventManager::FireEvent("OnRequestStickerPackOpen");
    const auto& shown = GameMenuView::instance->stickerRevealAnimation->awardedStickers;
    ASSERT_EQ(shown.size(), awarded.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->stickerListing.name, stickers->GetStickerListing(pack, awarded[i])->name);
}

// The pack chosen in pack select is the one a completed quiz awards, whatever the
// collection holds as its own choice; without any choice the quiz still ends, awarding
// nothing.
TEST_P(MainSceneTest, TheQuizCompletionAwardsThePackChosenInPackSelect) {
    auto* stickers = StickerCollectionManager::instance;
    auto* menu = GameMenuView::instance;
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(stickers->orderedPackIds.size(), 2u);
    EventManager::FireEvent("OnQuizComplete");
    EXPECT_TRUE(stickers->lastAwardedStickers.empty());

    const std::string packA = stickers->orderedPackIds[0], packB = stickers->orderedPackIds[1];
    stickers->selectedPackId = packA;
    EventManager::FireEvent("OnRequestPackSelect");
    scene->Tick(1.0f / 60);
    EventManager::FireEventWithObject("OnSelectPack", EventArg(packB));
    EXPECT_EQ(menu->selectedPackId, packB);
    const int ownedA = stickers->GetUniqueOwnedStickerCountInPack(packA);
    EventManager::FireEvent("OnQuizComplete");
    ASSERT_FALSE(stickers->lastAwardedStickers.empty());
    for (const auto& id : stickers->lastAwardedStickers) EXPECT_NE(stickers->GetStickerListing(packB, id), nullptr) << id;
    EXPECT_EQ(stickers->GetUniqueOwnedStickerCountInPack(packB), static_cast<int>(stickers->lastAwardedStickers.size()));
    EXPECT_EQ(stickers->GetUniqueOwnedStickerCountInPack(packA), ownedA);
}

TEST_P(MainSceneTest, TheViewsContainerSitsAtTheSafeAreaCentre) {
    const Vec2 centre = scene->MainCamera()->WorldToScreen(nodes.viewsContainer->WorldPosition().xy());
    EXPECT_NEAR(centre.x, SafePixels().Centre().x, 0.01);
    EXPECT_NEAR(centre.y, SafePixels().Centre().y, 0.01);
}

TEST_P(MainSceneTest, TheLetterboxMasksEverythingOutsideTheSafeAreaAndNothingInside) {
    ExpectBarsCoverExactlyTheOutside();
    // In front of the views (a smaller z is drawn in front), behind the camera.
    for (SpriteDrawable* bar : nodes.letterbox->GetComponentsInChildren<SpriteDrawable>()) {
        EXPECT_LT(bar->GetNode().WorldPosition().z, nodes.liftHolder->WorldPosition().z);
        EXPECT_GT(bar->GetNode().WorldPosition().z, scene->MainCamera()->GetNode().WorldPosition().z);
    }
}

TEST_P(MainSceneTest, ARotationRelaysTheContainerAndTheLetterbox) {
    const Vec2 px = platform.screen.pixelSize;
    const Rect s = SafePixels();
    // Turned a quarter to the left: what was at the top is now on the left.
    platform.screen.pixelSize = {px.y, px.x};
    if (GetParam().safeArea.w > 0) platform.screen.safeArea = {px.y - s.y - s.h, s.x, s.h, s.w};
    scene->Tick(1.0f / 60);
    const Vec2 centre = scene->MainCamera()->WorldToScreen(nodes.viewsContainer->WorldPosition().xy());
    EXPECT_NEAR(centre.x, SafePixels().Centre().x, 0.01);
    EXPECT_NEAR(centre.y, SafePixels().Centre().y, 0.01);
    ExpectBarsCoverExactlyTheOutside();
}

// The quiz screen shows its alerts through the scene's overlay: in the top row of the safe
// area, in front of the views and behind the letterbox, gone after their time.
TEST_P(MainSceneTest, AlertsShowInTheTopRowOfTheSafeAreaAndGoAfterTheirTime) {
    ASSERT_NE(AlertOverlay::instance, nullptr);
    EXPECT_EQ(&AlertOverlay::instance->GetNode(), nodes.alertOverlay);
    EXPECT_EQ(nodes.alertOverlay->GetParent(), nodes.viewsContainer) << "not lifted with the views";
    AlertOverlay::instance->ShowAlert("Let's learn this one", false, 2);
    for (int i = 0; i < 60; ++i) scene->Tick(1.0f / 60);
    UIRegistryElement* band = UIRegistry::instance->GetElement("alertBacking1");
    ASSERT_NE(band, nullptr);
    const Rect bounds = band->GetNode().GetComponentInChildren<SpriteDrawable>()->WorldBounds();
    const Camera* cam = scene->MainCamera();
    const float top = cam->WorldToScreen({0, bounds.y + bounds.h}).y;
    EXPECT_NEAR(top, SafePixels().y + SafePixels().h, 1.0f);
    const float z = band->GetNode().WorldPosition().z;
    EXPECT_LT(z, nodes.liftHolder->WorldPosition().z);
    EXPECT_GT(z, nodes.letterbox->WorldPosition().z);

    for (int i = 0; i < 120; ++i) scene->Tick(1.0f / 60);
    EXPECT_EQ(UIRegistry::instance->GetElement("alertBacking1"), nullptr);
    EXPECT_TRUE(nodes.alertOverlay->GetComponentsInChildren<SpriteDrawable>().empty()) << "slid out and removed";
}

TEST_P(MainSceneTest, RunsForAFewSecondsWithoutTrouble) {
    for (int i = 0; i < 180; ++i) scene->Tick(1.0f / 60);
    EXPECT_TRUE(nodes.viewsContainer->IsAlive());
    EXPECT_EQ(ScreenManager::instance->pixelDimensions, platform.screen.pixelSize);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// The fake machine with a background picture that cannot be drawn.
class BrokenBackgroundPlatform : public FakePlatform {
public:
    struct Resources : IResources {
        FakeResources& inner;
        int backgroundLoads = 0;
        explicit Resources(FakeResources& r) : inner(r) {}
        std::shared_ptr<Texture> LoadTexture(const std::string& path) override { return inner.LoadTexture(path); }
        std::shared_ptr<Texture> LoadSvgTexture(const std::string& path, int w, int h) override {
            if (path != "sprites/background.svg") return inner.LoadSvgTexture(path, w, h);
            ++backgroundLoads;
            return nullptr;
        }
        std::optional<std::string> LoadText(const std::string& path) override { return inner.LoadText(path); }
        std::string PathOf(const std::string& path) const override { return inner.PathOf(path); }
    } broken{resources};
    IResources& Resources() override { return broken; }
};

TEST(BackgroundPicture, ABrokenPictureIsReportedOnceAndNotAskedForEveryFrame) {
    BrokenBackgroundPlatform platform;
    if (const char* assets = std::getenv("VEXLA_ASSETS")) platform.resources.fallbackDirectory = assets;
    LogCapture log;
    Scene scene(platform);
    const SceneNodes nodes = SceneBuilder::Build(scene);
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60);
    platform.screen.pixelSize = {960, 540};  // a rotation does not try again either
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60);
    EXPECT_EQ(platform.broken.backgroundLoads, 1);
    EXPECT_EQ(log.Count("background picture"), 1u);
    EXPECT_EQ(nodes.background->GetComponent<SpriteDrawable>()->sprite, nullptr) << "the camera's sky shows";
    EXPECT_EQ(scene.MainCamera()->backgroundColour.a, 1.0f);
}

// The quiz engine keeps of a stored selection only the tables table select offers (the
// menus' sourceTables): 13 would ask 13 × 7 and show nothing ticked to take it off.
TEST(StartUp, TheStoredSelectionKeepsOnlyTheTablesOnOffer) {
    FakePlatform platform;
    if (const char* assets = std::getenv("VEXLA_ASSETS")) platform.resources.fallbackDirectory = assets;
    platform.prefs.SetString("selectedTables", "13,7,0,12");
    LogCapture log;
    Scene scene(platform);
    SceneBuilder::Build(scene);
    ASSERT_NE(QuestionManager::instance, nullptr);
    ASSERT_NE(GameMenuView::instance, nullptr);
    EXPECT_EQ(QuestionManager::instance->offeredTables, GameMenuView::instance->tableSelectView->sourceTables);
    EXPECT_EQ(QuestionManager::instance->selectedTables, (std::vector<int>{7, 12}));
    EXPECT_EQ(platform.prefs.GetString("selectedTables", ""), "7,12");
    EXPECT_EQ(log.Count("Stored value of selectedTables is damaged"), 1u);
}

// The fake machine noting every picture asked for, in order.
class RecordingPlatform : public FakePlatform {
public:
    struct Resources : IResources {
        FakeResources& inner;
        std::vector<std::string> pictures;
        explicit Resources(FakeResources& r) : inner(r) {}
        std::shared_ptr<Texture> LoadTexture(const std::string& path) override {
            pictures.push_back(path);
            return inner.LoadTexture(path);
        }
        std::shared_ptr<Texture> LoadSvgTexture(const std::string& path, int w, int h) override {
            pictures.push_back(path);
            return inner.LoadSvgTexture(path, w, h);
        }
        std::optional<std::string> LoadText(const std::string& path) override { return inner.LoadText(path); }
        std::string PathOf(const std::string& path) const override { return inner.PathOf(path); }
    } recording{resources};
    IResources& Resources() override { return recording; }
};

TEST(StartUp, TheFirstFrameLoadsOnlyThePicturesItShows) {
    RecordingPlatform platform;
    platform.screen.pixelSize = {540, 960};
    if (const char* assets = std::getenv("VEXLA_ASSETS")) platform.resources.fallbackDirectory = assets;
    platform.resources.anyTextureSize = {64, 64};
    Scene scene(platform);
    SceneBuilder::Build(scene);
    scene.Tick(1.0f / 60);
    const std::vector<std::string> first = platform.recording.pictures;
    for (const auto& path : first)
        EXPECT_TRUE(path == "sprites/background.svg" || path == "sprites/letterbox_bar.svg") << path;
    EXPECT_NE(std::find(first.begin(), first.end(), "sprites/background.svg"), first.end());

    // The title's own art comes when the title does; sticker pictures and the quiz's art
    // wait for their views.
    for (int i = 0; i < 300; ++i) scene.Tick(1.0f / 60);
    const auto& all = platform.recording.pictures;
    EXPECT_NE(std::find(all.begin(), all.end(), "sprites/menus/TitleBanner.svg"), all.end());
    for (const auto& path : all) {
        EXPECT_FALSE(path.starts_with("stickers/")) << path;
        EXPECT_FALSE(path.starts_with("sprites/quiz/")) << path;
    }
}

}  // namespace
}  // namespace vexla::testing
