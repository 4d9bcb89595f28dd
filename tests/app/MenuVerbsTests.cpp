// The driver's menu verbs on the whole game (fake machine): expect-menu, and tap with the
// registry's ids, the table buttons' own table:N, the pack tiles' pack:PACKID, the
// page-turn arrows and the gallery's sticker:PACK:STICKER.
#include <gtest/gtest.h>

#include <cstdlib>

#include "analytics/PromoCodeManager.h"
#include "app/FakeGameHost.h"
#include "app/LayoutVerbs.h"
#include "app/MenuVerbs.h"
#include "app/QuizVerbs.h"
#include "app/ScriptDriver.h"
#include "app/TwoFingerVerbs.h"
#include "app/WidgetVerbs.h"
#include "layout/UIRegistry.h"
#include "menus/GameMenuView.h"
#include "menus/PackSelectView.h"
#include "quiz/QuestionManager.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/views/StickerGalleryItem.h"
#include "stickers/views/StickerGalleryView.h"

namespace vexla::testing {
namespace {

// Scripts run from text against a complete game on the fake platform, and the tests compare the
// returned error text and then the state the game's singletons were left in. The driver is built
// on the host, the verbs are registered on the driver, and only then is a script loaded, because
// an unknown verb is refused at load. Time moves in steps of 1/60 s. Taps look for their target
// when their line runs, so scripts wait for a screen change to finish before tapping something on
// the new screen.
app::AppOptions Options() {
    app::AppOptions o;
    o.size = {540, 960};
    if (const char* assets = std::getenv("VEXLA_ASSETS")) o.assetsDir = assets;
    return o;
}

class MenuVerbsTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the host outlives the driver
    // that runs on it, and the driver outlives the two verb objects that hold on to it.
    app::FakeGameHost host{Options()};
    app::ScriptDriver driver{host, 1.0f / 60};
    app::LayoutVerbs layoutVerbs{driver};
    app::MenuVerbs menuVerbs{driver};

    void SetUp() override {
        // These verbs must be in place before Run loads a script that uses them, as LoadText
        // checks the verb names.
        app::RegisterQuizVerbs(driver);
        app::RegisterTwoFingerVerbs(driver);
        app::RegisterWidgetVerbs(driver);
    }

    // Returns an empty string when the script loaded and ran to its end. The "load: " prefix marks
    // a script refused before any line ran. The game is kept between calls, so a second Run
    // carries on from the screen the first one left, while its line numbers start again at 1.
    std::string Run(const std::string& script) {
        std::string error;
        if (!driver.LoadText(script, "script.txt", &error)) return "load: " + error;
        if (!driver.Run(&error)) return error;
        return "";
    }
};

TEST_F(MenuVerbsTest, TapsFromTheTitleThroughTableSelectByTouchAlone) {
    // The first line checks that no menu is up before the first frame. After startButton the menu
    // reads SCREEN_TRANSITION at once, and TABLE_SELECT once the wait is over. The same pattern
    // leads to the other screens and back through their back buttons.
    const std::string script =
        "expect-menu NONE\n"
        "wait 3\n"
        "expect-menu TITLE\n"
        "tap startButton\n"
        "expect-menu SCREEN_TRANSITION\n"
        "wait 2.5\n"
        "expect-menu TABLE_SELECT\n"
        "tap table:3\n"
        "tap table:11\n"
        "tap continueButton\n"
        "wait 2.5\n"
        "expect-menu PACK_SELECT\n"
        "tap backButton\n"
        "wait 3\n"
        "expect-menu TABLE_SELECT\n"
        "tap schoolCodeButton\n"
        "wait 2.5\n"
        "expect-menu SCHOOL_CODE\n"
        "tap schoolCodeInputArea\n"
        "text k7 b\n"
        "key-return\n"
        "tap schoolCodeBackButton\n"
        "wait 3\n"
        "expect-menu TABLE_SELECT\n"
        "tap feedbackButton\n"
        "wait 2.5\n"
        "expect-menu FEEDBACK_PROMPT\n"
        "tap feedbackBackButton\n"
        "wait 3\n"
        "expect-menu TABLE_SELECT\n"
        "tap backButton\n"
        "wait 2.5\n"
        "expect-menu TITLE\n";
    EXPECT_EQ(Run(script), "");
    // The stored default 2 to 10, less 3, with 11 added.
    EXPECT_EQ(QuestionManager::instance->selectedTables, (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The script types "k7 b", which is stored in capitals and without the space.
    EXPECT_EQ(PromoCodeManager::instance->GetMostRecentCode("schoolCode"), "K7B");
    EXPECT_FALSE(menuVerbs.ExpectationFailed());
}

TEST_F(MenuVerbsTest, TurnsPackPagesAndChoosesAPackByTouchUpToTheQuiz) {
    // One page right and one page left end on page 0 again, so the tile tapped next is on the page
    // in view. The 1.5 s waits let a page turn finish before the next touch.
    const std::string script =
        "wait 3\n"
        "tap startButton\n"
        "wait 2.5\n"
        "tap continueButton\n"
        "wait 2.5\n"
        "expect-menu PACK_SELECT\n"
        "tap rightArrow\n"
        "wait 1.5\n"
        "tap leftArrow\n"
        "wait 1.5\n"
        // Space opens from the start, so it is on the first page.
        "tap pack:space\n"
        "expect-menu SCREEN_TRANSITION\n"
        "wait 2.5\n"
        "expect-menu GALLERY\n"
        "tap playButton\n"
        "wait 1.5\n"
        "expect-menu ACTIVE_QUIZ\n";
    EXPECT_EQ(Run(script), "");
    ASSERT_NE(GameMenuView::instance, nullptr);
    EXPECT_EQ(GameMenuView::instance->selectedPackId, "space");
    EXPECT_EQ(PackSelectView::instance->pageIndex, 0);
}

TEST_F(MenuVerbsTest, StartQuizClearsTheMenuOnScreen) {
    // The quiz is started straight from the title, without passing table or pack select, so the
    // title's own elements have to be taken down on the way.
    EXPECT_EQ(Run("wait 3\nstart-quiz\nexpect-menu SCREEN_TRANSITION\nwait 1.5\nexpect-menu ACTIVE_QUIZ\n"), "");
    for (const char* id : {"startButton", "titleBanner", "privacyPolicyButton", "versionBanner"})
        EXPECT_EQ(UIRegistry::instance->GetElement(id), nullptr) << id;
}

// The shipped collection's "animals" pack, with the dog owned: a close-up opened by a tap,
// pinched and turned by two fingers, and returned by a second tap.
TEST_F(MenuVerbsTest, ACloseUpIsOpenedPinchedAndReturnedByTouch) {
    // The ninth line fails on purpose: the animals gallery is open, so a sticker of another pack
    // is not found even though the id is well formed. The failure leaves the gallery up for the
    // scripts below.
    ASSERT_EQ(Run("wait 3\ntap startButton\nwait 2.5\ntap continueButton\nwait 2.5\ntap pack:animals\nwait 2.5\n"
                  "expect-menu GALLERY\ntap sticker:space:rocket\n"),
              "script.txt:9: tap: no sticker rocket of pack space is in the gallery on screen");
    StickerItemSaveData* dog = StickerCollectionManager::instance->GetStickerSaveData("animals", "dog");
    ASSERT_NE(dog, nullptr);
    // The gallery has already been built at this point, so the count is set on the item on screen
    // as well as in the saved data.
    dog->awardedCount = 1;
    StickerGalleryView::instance->galleryItems.at(1)->saveData.awardedCount = 1;

    ASSERT_EQ(Run("tap sticker:animals:dog\nwait 1.5\nexpect-menu STICKER_CLOSEUP\n"
                  "press2 -0.1 0 0.1 0\nmove2 -0.15 0 0.15 0\nmove2 0 -0.15 0 0.15\n"),
              "");
    // The item found here is kept for the remaining checks, which follow it from close-up back to
    // its place in the gallery.
    StickerGalleryItem* item = StickerGalleryView::instance->ItemForSticker("dog");
    ASSERT_NE(item, nullptr);
    // 0.2 safe-area widths apart, then 0.3 heights apart (a quarter turn anticlockwise).
    const Vec2 screen = host.GetPlatform().Screen().PixelSize();
    EXPECT_NEAR(item->fullscreenScaleMultiplier, 1.5f * screen.y / screen.x, 1e-3);
    // The second finger starts to the right of the first and ends straight above it, which is 90
    // degrees anticlockwise with y pointing up.
    EXPECT_NEAR(item->GetNode().localRotation, 90, 1e-3);

    // A tap while the two fingers are down does nothing.
    ASSERT_EQ(Run("tap sticker:animals:dog\nwait 0.2\nexpect-menu STICKER_CLOSEUP\nrelease2\nwait 1.2\n"), "");
    // Lifting both fingers does not close the view. Once the wait is over the item is still in the
    // centre and at rest, ready for the tap that returns it.
    EXPECT_TRUE(item->isShowingInCentre);
    EXPECT_FALSE(item->transitionIsActive);
    ASSERT_EQ(Run("tap sticker:animals:dog\nwait 1.5\nexpect-menu GALLERY\n"), "");
    EXPECT_FALSE(item->isShowingInCentre);
    // The pinch had enlarged the item, so a scale of 1 shows that returning it also undoes that.
    EXPECT_NEAR(item->GetNode().localScale.x, 1, 1e-4);
}

TEST_F(MenuVerbsTest, FailuresNameWhatIsWrong) {
    // failedCheck tells a menu that did not match from other failures. The first case alone sets
    // it: the misspelt menu name is refused at load, before any check runs, and the tap errors are
    // not expectations.
    const struct {
        std::string script;
        std::string error;
        bool failedCheck;
    } cases[] = {
        {"wait 3\nexpect-menu TABLE_SELECT\n", "script.txt:2: expect-menu: the menu shows TITLE, not TABLE_SELECT", true},
        {"expect-menu MENU\n", "load: script.txt:1: expect-menu: NAME 'MENU' is not a menu view", false},
        {"wait 3\ntap table:7\n", "script.txt:2: tap: no button of table 7 is on screen", false},
        {"tap table:seven\n", "script.txt:1: tap: 'table:seven' needs a table number after table:", false},
        {"wait 3\ntap pack:space\n", "script.txt:2: tap: no tile of pack space is on screen", false},
        {"tap pack:\n", "script.txt:1: tap: 'pack:' needs a pack id after pack:", false},
        {"wait 3\ntap rightArrow\n", "script.txt:2: tap: no rightArrow of pack select is on screen", false},
        {"wait 3\ntap sticker:animals:cat\n", "script.txt:2: tap: no sticker cat of pack animals is in the gallery on screen", false},
        {"tap sticker:animals\n", "script.txt:1: tap: 'sticker:animals' needs sticker:PACK:STICKER", false},
    };
    for (const auto& c : cases) {
        // A new game per case keeps the screen and the failed-check flag of one case out of the
        // next.
        app::FakeGameHost game{Options()};
        app::ScriptDriver d{game, 1.0f / 60};
        app::LayoutVerbs lv{d};
        app::MenuVerbs mv{d};
        std::string error;
        if (d.LoadText(c.script, "script.txt", &error)) d.Run(&error);
        else error = "load: " + error;
        // Comparing as many characters as the expected text has lets a message go on with further
        // detail.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.script;
        EXPECT_EQ(mv.ExpectationFailed(), c.failedCheck) << c.script;
    }
}

}  // namespace
}  // namespace vexla::testing
