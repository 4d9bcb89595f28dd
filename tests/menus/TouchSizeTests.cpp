// Every button a child must press in the menus, the gallery, the quiz's "I don't know" and
// the sticker packet takes a touch of at least the minimum touch size (0.4 in) across and
// high inside the safe area, on each of the six screens the screenshot tests use: the real
// main scene on the fake machine, walked from the title to the packet's "Continue". (The
// grids of table and pack cards share what is left of the screen and are not measured.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "menus/GameMenuView.h"
#include "menus/PackSelectView.h"
#include "menus/PageTurnArrow.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "quizview/KeypadButton.h"
#include "quiz/QuestionManager.h"
#include "scene/SceneBuilder.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/StickerGalleryItem.h"
#include "stickers/views/StickerGalleryView.h"
#include "stickers/views/StickerRevealAnimation.h"

namespace vexla::testing {
namespace {

struct TestScreen {
    const char* name;
    Vec2 pixels;
    float dpi;
    Rect safeArea;  // empty: the whole screen
};

// The screens of tests/menus/menu_screenshots.sh.
const TestScreen kScreens[] = {
    {"small-portrait", {360, 640}, 320, {}},
    {"small-landscape", {640, 360}, 320, {}},
    {"notch-portrait", {1080, 2340}, 420, {0, 60, 1080, 2150}},
    {"notch-landscape", {2340, 1080}, 420, {130, 0, 2150, 1080}},
    {"tablet-portrait", {1536, 2048}, 264, {}},
    {"tablet-landscape", {2048, 1536}, 264, {}},
};

constexpr float kMinimumInches = 0.4f;

class TouchSizeTest : public ::testing::TestWithParam<TestScreen> {
protected:
    FakePlatform platform;
    std::unique_ptr<Scene> scene;

    void SetUp() override {
        platform.screen.pixelSize = GetParam().pixels;
        platform.screen.safeArea = GetParam().safeArea;
        platform.screen.dpi = GetParam().dpi;
        platform.resources.anyTextureSize = {256, 256};
        if (const char* assets = std::getenv("VEXLA_ASSETS")) platform.resources.fallbackDirectory = assets;
        scene = std::make_unique<Scene>(platform);
        SceneBuilder::Build(*scene);
        Run(0.1f);
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) scene->Tick(1.0f / 60);
    }
    void Fire(std::string_view event, float thenWait) {
        EventManager::FireEvent(event);
        Run(thenWait);
    }

    // The part of the click area a finger can reach (inside the safe area), in inches.
    Vec2 Inches(const ClickArea& area) const {
        const Rect w = area.WorldBounds();
        const Camera* camera = scene->MainCamera();
        const Vec2 a = camera->WorldToScreen({w.x, w.y});
        const Vec2 b = camera->WorldToScreen({w.x + w.w, w.y + w.h});
        const Rect safe = platform.screen.SafeArea();
        const float x0 = std::max(a.x, safe.x), x1 = std::min(b.x, safe.x + safe.w);
        const float y0 = std::max(a.y, safe.y), y1 = std::min(b.y, safe.y + safe.h);
        return {std::max(0.0f, x1 - x0) / platform.screen.dpi, std::max(0.0f, y1 - y0) / platform.screen.dpi};
    }
    void ExpectTouchSized(const ClickArea* area, const std::string& what) {
        if (!area) {
            ADD_FAILURE() << what << " has no click area";
            return;
        }
        const Vec2 in = Inches(*area);
        EXPECT_GE(in.x, kMinimumInches - 1e-3f) << what << " is " << in.x << " x " << in.y << " in";
        EXPECT_GE(in.y, kMinimumInches - 1e-3f) << what << " is " << in.x << " x " << in.y << " in";
    }
    void ExpectElementsTouchSized(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            UIRegistryElement* e = UIRegistry::instance->GetElement(id);
            if (!e) {
                ADD_FAILURE() << id << " is not on screen";
                continue;
            }
            ClickArea* area = e->GetNode().GetComponent<ClickArea>();
            ExpectTouchSized(area, id);
        }
    }
};

TEST_P(TouchSizeTest, EveryButtonOfTheMenusGalleryQuizAndPacketIsAtLeastATouchAcross) {
    GameMenuView* menu = GameMenuView::instance;
    ASSERT_NE(menu, nullptr);
    Run(4);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::TITLE);
    ExpectElementsTouchSized({"startButton", "privacyPolicyButton"});

    Fire(events::OnStartGameButtonPressed, 3);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::TABLE_SELECT);
    ExpectElementsTouchSized({"backButton", "continueButton", "feedbackButton", "schoolCodeButton"});

    Fire(events::OnContinueFromTableSelectPressed, 3);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::PACK_SELECT);
    ExpectElementsTouchSized({"backButton", "feedbackButton", "schoolCodeButton"});
    PackSelectView* packs = PackSelectView::instance;
    ExpectTouchSized(packs->rightArrow ? packs->rightArrow->GetClickArea() : nullptr, "right arrow");

    const std::string pack = StickerCollectionManager::instance->orderedPackIds.at(0);
    EventManager::FireEventWithObject(events::OnSelectPack, EventArg(pack));
    Run(3.5f);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::GALLERY);
    ExpectElementsTouchSized({"backButton", "playButton"});

    // A close-up of an owned sticker: its "Back to Gallery".
    StickerGalleryView* gallery = StickerGalleryView::instance;
    ASSERT_FALSE(gallery->galleryItems.empty());
    StickerGalleryItem& first = *gallery->galleryItems.front();
    first.saveData.awardedCount = 1;
    EventManager::FireEventWithObject(events::OnGalleryItemSelected, EventArg(first.stickerListing.image));
    Run(2);
    ExpectElementsTouchSized({"dismissStickerButton"});
    Fire(events::OnDismissStickerButtonPressed, 2);

    // The overlays, from the gallery.
    Fire(events::OnFeedbackButtonPressed, 3);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::FEEDBACK_PROMPT);
    ExpectElementsTouchSized({"feedbackBackButton", "sendFeedbackButton"});
    Fire(events::OnBackFromFeedbackViewPressed, 3);
    Fire(events::OnSchoolCodeButtonPressed, 3);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::SCHOOL_CODE);
    ExpectElementsTouchSized({"schoolCodeBackButton", "schoolCodeInputArea"});
    Fire(events::OnBackFromSchoolCodeViewPressed, 3);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::GALLERY);

    // A quiz whose first question runs out of time offers "I don't know".
    Fire(events::OnGalleryPlayButtonPressed, 2);
    ASSERT_TRUE(QuestionManager::instance->hasActiveQuestion);
    Run(QuestionManager::instance->questionMaxTime + 1.5f);
    ExpectElementsTouchSized({"iDontKnowButton"});
    // Its touch area is larger than the slim strip, but the keys in front keep theirs.
    const ClickArea* dontKnow = UIRegistry::instance->GetElement("iDontKnowButton")->GetNode().GetComponent<ClickArea>();
    int keys = 0;
    for (KeypadButton* key : scene->Root().GetComponentsInChildren<KeypadButton>()) {
        const ClickArea* area = key->GetNode().GetComponentInChildren<ClickArea>();
        if (!area || !area->enabled || !area->GetNode().IsActiveInHierarchy()) continue;
        const Rect r = area->WorldBounds();
        for (Vec2 at : {r.Centre(), Vec2{r.Centre().x, r.y + r.h * 0.05f}}) {
            platform.input.Press(7, scene->MainCamera()->WorldToScreen(at));
            scene->Tick(1.0f / 60);
            EXPECT_NE(scene->PressedArea(7), dontKnow) << "a key's press went to I don't know";
            platform.input.Release(7);
            scene->Tick(1.0f / 60);
        }
        ++keys;
    }
    EXPECT_GT(keys, 0);

    // The packet after a quiz, and its "Continue".
    QuestionManager::instance->hasActiveQuestion = false;
    Fire(events::OnDismissIDontKnowButton, 0.5f);
    Fire(events::OnRequestQuizEndView, 1);
    ASSERT_EQ(menu->activeMenu, GameMenuViewID::STICKER_REVEAL);
    ASSERT_TRUE(menu->stickerRevealAnimation);
    ExpectTouchSized(menu->stickerRevealAnimation->GetClickArea(), "the sealed packet");
    Fire(events::OnRequestStickerPackOpen, 8);
    ExpectElementsTouchSized({"continueFromStickersButton"});
}

INSTANTIATE_TEST_SUITE_P(SixScreens, TouchSizeTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<TestScreen>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace vexla::testing
