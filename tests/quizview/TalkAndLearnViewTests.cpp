// One Talk-and-Learn lesson: the opening menu, the spoken sentence (and a missing one), the
// no-sound path with its visual hint, the countdown dial and the hints for wrong typing.
#include <sstream>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "layout/ScreenManager.h"
#include "layout/FitSpriteToScreenSize.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "quizview/TalkAndLearnBottomBar.h"
#include "quizview/TalkAndLearnInstructionsBar.h"
#include "quizview/TalkAndLearnTimer.h"
#include "quizview/TalkAndLearnView.h"
#include "quizview/TalkAndLearnVisualHint.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/GridBoxHolder.h"
#include "LessonSceneFixture.h"

namespace vexla::testing {
namespace {

// The path that SpokenSentencePath gives for 7x8 and 56. A test that registers a clip length under
// it has a sentence to hear; one that doesn't gets the missing-sentence case.
constexpr const char* kChant = "chant/7x8equals56";

// Opens a lesson on 7 x 8 and lets the opening menu settle, so each test starts with its three
// buttons in place and nothing pressed.
class TalkAndLearnTest : public LessonSceneTest {
protected:
    TalkAndLearnView* view = nullptr;
    LogCapture log;

    void SetUp() override {
        LessonSceneTest::SetUp();
        // The source string has no TAL part. The lesson's copy, made with true below, is logged as
        // "7x8=?,56,TAL" when the sentence is played.
        QuestionSource q{"7x8=?,56", "7x8=?", "56", false};
        quiz->activeQuestion = QuestionManager::DuplicateQuestion(q, true);
        quiz->hasActiveQuestion = true;
        // As the quiz view opens a lesson.
        view = Instantiate<TalkAndLearnView>("TalkAndLearnView", nodes.liftHolder);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use view
        // without checking it again.
        ASSERT_NE(view, nullptr);
        view->ShowPrompt("Press play and try to remember what you hear.");
        view->ShowOpeningMenu();
        // The last button waits 1.0 s before it enters, so 1.5 s leaves half a second for its
        // slide. A shorter run would leave it still moving, or not yet taking presses.
        RunFor(1.5f);
    }

    std::string Prompt() const { return view->instructionsBar->Prompt(); }
    static void Fire(std::string_view e) { EventManager::FireEvent(e); }
    // Calls the button's handler directly, with no pointer position, so whether the press counts
    // is up to the button. It returns void because ASSERT_NE needs that; a failed assertion ends
    // this helper but not the test that called it.
    static void Press(std::string_view id) {
        BasicButton* b = Button(id);
        ASSERT_NE(b, nullptr) << id;
        b->OnMouseDown();
    }
    size_t TimesPlayed(const std::string& clip) const {
        size_t n = 0;
        // The comparison is a bool that adds 0 or 1, so this counts the matching entries.
        for (const auto& p : platform.audio.played) n += p.clip == clip;
        return n;
    }
};

TEST_F(TalkAndLearnTest, OpeningMenuButtonsSlideAlongTheirRowsOneAfterAnother) {
    struct Case {
        const char* id;
        const char* text;
        float y, enterDelay;
    };
    for (const Case c : {Case{"playSoundButton", "Play", 0.1f, 0.5f}, Case{"beginTaLButton", "Ready", -0.1f, 0.75f},
                         Case{"noSoundButton", "I don't have sound", -0.3f, 1.0f}}) {
        BasicButton* b = Button(c.id);
        ASSERT_NE(b, nullptr) << c.id;
        EXPECT_EQ(b->textToShow, c.text);
        EXPECT_FLOAT_EQ(b->screenRelativeDims.x, 0.75f);
        EXPECT_FLOAT_EQ(b->screenRelativeDims.y, 0.1f);
        const Tween* enter = b->GetTween("enter");
        const Tween* leave = b->GetTween("leave");
        // Start and end share the row's y, so the entrance is purely sideways; the leave tween
        // below keeps the same y and ends at x = -1.
        EXPECT_FLOAT_EQ(enter->tweenPosition.startPos.y, c.y) << c.id;
        EXPECT_FLOAT_EQ(enter->tweenPosition.endPos.y, c.y) << c.id;
        EXPECT_FLOAT_EQ(enter->delay, c.enterDelay) << c.id;
        EXPECT_FLOAT_EQ(leave->tweenPosition.startPos.y, c.y) << c.id;
        EXPECT_FLOAT_EQ(leave->tweenPosition.endPos.x, -1) << c.id;
        EXPECT_FLOAT_EQ(leave->tweenPosition.endPos.y, c.y) << c.id;
    }
    EXPECT_EQ(Button("noSoundButton")->GetLocalGridBoxHolder()->boxTemplateId, "SecondaryButtonGridBox");
    EXPECT_TRUE(Button("playSoundButton")->allowClick);
}

TEST_F(TalkAndLearnTest, ReadyWaitsForTheSentenceToBeHeard) {
    // Gives the fake audio a 2 s sentence. The runs below are timed against it: about 1.5 s in,
    // "Ready" must still be off, and about 2.5 s in it must be on.
    platform.audio.clipLengths[kChant] = 2.0f;
    ASSERT_TRUE(Button("playSoundButton") && Button("noSoundButton"));
    BasicButton* ready = Button("beginTaLButton");
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->allowClick);  // it has entered, and stays off
    EXPECT_FLOAT_EQ(ready->buttonColour.a, 0.5f);

    Press("playSoundButton");
    // A sound starts playing on its first frame, so one tick puts the second press in the middle
    // of playback.
    Tick();
    Press("playSoundButton");  // ignored while it plays
    EXPECT_TRUE(log.Contains("Converting question to TaL audio: 7x8=?,56,TAL"));
    // Through the sound registry, which says what it loads.
    EXPECT_TRUE(log.Contains("Loading sound from resources: chant/7x8equals56"));
    EXPECT_EQ(Prompt(), TalkAndLearnView::kPromptAfterPlay);
    RunFor(1.5f);
    // One play after two presses: the second was dropped, neither started over the first nor kept
    // for later.
    EXPECT_EQ(TimesPlayed(kChant), 1u);
    EXPECT_FALSE(ready->allowClick);
    RunFor(1.0f);
    EXPECT_TRUE(ready->allowClick);
    EXPECT_FLOAT_EQ(ready->buttonColour.a, 1.0f);
    // Once it has ended it can be heard again.
    Press("playSoundButton");
    Tick(2);
    EXPECT_EQ(TimesPlayed(kChant), 2u);
}

TEST_F(TalkAndLearnTest, AMissingSentenceIsAnErrorAndNeverLeavesTheChildStuck) {
    // No clip length was registered for kChant, so this press asks for a sentence that cannot be
    // found.
    Press("playSoundButton");
    Tick(3);
    bool errorNamesFile = false;
    // Both texts must be in the same log line; an error that doesn't name the file would not
    // count.
    for (const auto& line : log.Lines()) errorNamesFile |= line.find("Spoken sentence missing") != std::string::npos &&
                                                           line.find(kChant) != std::string::npos;
    EXPECT_TRUE(errorNamesFile);
    // "Ready" normally waits for the end of the sentence. With nothing to play it must come on all
    // the same, within these few frames, or the lesson could not go on.
    EXPECT_TRUE(Button("beginTaLButton")->allowClick);
    Press("beginTaLButton");
    RunFor(1.2f);
    EXPECT_TRUE(view->activeTimer);
}

TEST_F(TalkAndLearnTest, NoSoundPathShowsTheSentenceInTwoPartsThenReady) {
    BasicButton* soundPathReady = Button("beginTaLButton");
    ASSERT_NE(soundPathReady, nullptr);
    // Size and ink are copied now because the next press removes this button; they are compared
    // below with the "Ready" that the no-sound path makes.
    const Vec2 readySize = soundPathReady->GetClickArea()->WorldBounds().Size();
    const Colour readyInk = soundPathReady->textColour;
    Press("noSoundButton");
    EXPECT_TRUE(quiz->usedTaLText);
    EXPECT_EQ(Prompt(), TalkAndLearnView::kPromptNoSound);
    // Dismissing an element frees its id at once, even if it still has to slide out, so the three
    // lookups fail without a tick.
    EXPECT_EQ(Button("playSoundButton"), nullptr);
    EXPECT_EQ(Button("beginTaLButton"), nullptr);
    EXPECT_EQ(Button("noSoundButton"), nullptr);
    TalkAndLearnVisualHint* hint = view->visualHint.Get();
    ASSERT_NE(hint, nullptr);
    // The two escaped bytes are the UTF-8 multiplication sign: the question's "x" is shown as a
    // proper times sign, and the "?" is left out.
    EXPECT_EQ(hint->leftText->text, "7 \xC3\x97 8 = ");
    EXPECT_EQ(hint->rightText->text, "56");
    EXPECT_FLOAT_EQ(hint->leftConductor->GetContainedTween("fadeIn")->delay, 2);
    EXPECT_FLOAT_EQ(hint->rightConductor->GetContainedTween("fadeIn")->delay, 4);
    // One line from the left edge of the hint's area, left part first.
    EXPECT_LT(hint->leftTextHolder->localPosition.x, hint->rightTextHolder->localPosition.x);

    // 3 s in, the left part (delay 2) has faded in and the right part (delay 4) has not begun. At
    // 5.5 s the right part is in too but "Ready" isn't there yet; by 6.5 s it is, and takes
    // presses.
    RunFor(3);
    EXPECT_GT(hint->leftText->colour.a, 0.9f);
    EXPECT_LT(hint->rightText->colour.a, 0.1f);
    RunFor(2.5f);
    EXPECT_GT(hint->rightText->colour.a, 0.9f);
    EXPECT_EQ(Button("beginTaLButton"), nullptr);
    RunFor(1.0f);
    BasicButton* ready = Button("beginTaLButton");
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->allowClick);
    // The same button as the sound path's "Ready", heard: as big, white, dark-lettered.
    EXPECT_NEAR(ready->GetClickArea()->WorldBounds().w, readySize.x, 1e-4f);
    EXPECT_NEAR(ready->GetClickArea()->WorldBounds().h, readySize.y, 1e-4f);
    EXPECT_EQ(ready->buttonColour, Colour::White());
    EXPECT_EQ(ready->textColour, readyInk);
    // Rising to its place below the sentence.
    EXPECT_FLOAT_EQ(ready->GetTween("enter")->tweenPosition.endPos.y, -0.4f);
    Press("beginTaLButton");
    // The view lets go of the hint on the press itself, with no frame in between.
    EXPECT_FALSE(view->visualHint);
    EXPECT_EQ(Prompt(), TalkAndLearnView::kPromptKeepSaying);
}

TEST_F(TalkAndLearnTest, CountdownShortensForFirstLessonsAndForRemindersDownToAFloor) {
    struct Case {
        int delivered, reminders;
        float seconds;
    };
    // 5 s × 0.7 per step, but never less than the first lesson's 2.45 s: not 1.715 s for a
    // first lesson ever, 1.2 s after two net reminders, 0.29 s after eight.
    for (const Case c : {Case{1, 0, 2.45f}, Case{2, 0, 3.5f}, Case{3, 0, 5}, Case{7, 0, 5}, Case{5, 2, 2.45f},
                         Case{5, 1, 3.5f}, Case{0, 0, 2.45f}, Case{1, 2, 2.45f}, Case{5, 8, 2.45f},
                         Case{5, 400, 2.45f}, Case{5, 2147483647, 2.45f}}) {
        // Steps are the lessons short of three plus the reminders. One delivered and none reminded
        // gives two steps, 5 × 0.7 × 0.7 = 2.45; two delivered gives one step, 3.5; from three on,
        // reminders alone shorten the time. The last case puts the reminders at the top of int's
        // range, and the result must still be the floor.
        quiz->talsDeliveredCount = c.delivered;
        quiz->talkAndLearnReminderCount = c.reminders;
        EXPECT_NEAR(view->GetCurrentCountdownDuration(), c.seconds, 1e-5f) << c.delivered << "/" << c.reminders;
    }
}

TEST_F(TalkAndLearnTest, DialComesInCountsAndHandsOverToTyping) {
    // With one lesson delivered the countdown lasts 2.45 s, which the checks on duration and on
    // the log line expect.
    quiz->talsDeliveredCount = 1;
    platform.audio.clipLengths[kChant] = 0.5f;
    Press("playSoundButton");
    // Outlasts the half-second sentence, so "Ready" is on when it is pressed.
    RunFor(1);
    Press("beginTaLButton");
    RunFor(1.1f);
    TalkAndLearnTimer* timer = view->activeTimer.Get();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->duration, 2.45f);
    RunFor(0.6f);  // the dial has grown in: counting has begun
    EXPECT_TRUE(log.Contains("TalkAndLearnTimer.BeginCountdown called with duration 2.45"));
    EXPECT_TRUE(timer->timerActive);

    // Follows the node so that its removal can be seen. The plain timer pointer dangles once the
    // dial is gone and must not be used after the next run.
    Ref<Node> dial(&timer->GetNode());
    // Covers what is left of the 2.45 s count and the dial's way out.
    RunFor(3);
    EXPECT_FALSE(dial);  // counted, left and gone
    EXPECT_FALSE(view->activeTimer);
    EXPECT_EQ(Prompt(), TalkAndLearnView::kPromptType);
}

TEST_F(TalkAndLearnTest, DialAtThreeEighthsOfItsTime) {
    auto* timer = Instantiate<TalkAndLearnTimer>("TalkAndLearnTimer", nodes.liftHolder);
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->middleQuarters.size(), 4u);
    // Each quarter stands for 2 of the 8 s. At 3 s the first is used up (90 degrees), the second
    // is half way (45) and the other two are untouched (0).
    timer->duration = 8;
    timer->liveTime = 3;
    // Called directly with no tick before it, so liveTime is still exactly 3 when the dial is
    // drawn.
    timer->ShowTime();
    const float expected[] = {90, 45, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(timer->middleQuarters[i]->localRotation, expected[i]) << i;
        // Just the used-up quarter shows its front piece, and its middle sprite is hidden in
        // exchange; the half-used second quarter still shows its middle sprite.
        EXPECT_EQ(timer->frontQuarters[i]->visible, i == 0) << i;
        EXPECT_EQ(timer->middleQuarterSprites[i]->visible, i != 0) << i;
    }
}

TEST_F(TalkAndLearnTest, WrongTypingGetsGradedHintsAndOneReminderButton) {
    // Goes straight to the typing stage, without playing the sentence or waiting for the dial.
    Fire(events::OnTalkAndLearnCountdownComplete);
    const std::string start = TalkAndLearnView::kPromptWholeTable;
    auto wrong = [](const char* answer) {
        EventManager::FireEventWithObject(events::OnTalkAndLearnWrongAnswer, std::string(answer));
    };
    // Fetched before the first wrong answer, so the check below shows that this answer is what
    // brings the bar in.
    Tween* barEnter = view->bottomBar->tweenConductor->GetContainedTween("enter");

    wrong("56");
    EXPECT_EQ(Prompt(), "Please type in the whole times table: _\xC2\xA0\xC3\x97\xC2\xA0_\xC2\xA0=\xC2\xA0_");
    // The first hint gives nothing away and doesn't count as a reminder; the one that fills in the
    // answer does.
    EXPECT_FALSE(quiz->usedTalkAndLearnReminder);
    EXPECT_TRUE(barEnter->activated);
    Tick();
    BasicButton* remind = Button("reminderButton");
    ASSERT_NE(remind, nullptr);
    EXPECT_FLOAT_EQ(remind->GetNode().localPosition.z, -5);

    wrong("7x8=54");  // a whole sentence: the hints do not advance
    EXPECT_EQ(Prompt(), TalkAndLearnView::kPromptCompleteOrRemind);
    wrong("56");
    // Compared byte for byte, with C2 A0 as the no-break space. The literal is split before "56"
    // because a hex escape takes in every hex digit that follows, so "\xA056" would be read as one
    // oversized character.
    EXPECT_EQ(Prompt(), "Please type in the whole times table: _\xC2\xA0\xC3\x97\xC2\xA0_\xC2\xA0 =\xC2\xA0" "56");
    EXPECT_TRUE(quiz->usedTalkAndLearnReminder);
    wrong("56");
    EXPECT_EQ(Prompt(), start + "7\xC2\xA0\xC3\x97\xC2\xA0" "8\xC2\xA0=\xC2\xA0" "56");
    Tick();
    EXPECT_EQ(Button("reminderButton"), remind);
    size_t reminders = 0;
    // A lookup by id returns the older of two elements, so the pointer check above would miss a
    // second button. Counting the registry's entries finds it; the test of e skips entries that no
    // longer refer to anything.
    for (const auto& e : UIRegistry::instance->elements) reminders += e && e->identifier == "reminderButton";
    EXPECT_EQ(reminders, 1u);

    // The hints have already set this flag. It is cleared so that the check after the press shows
    // the button setting it by itself.
    quiz->usedTalkAndLearnReminder = false;
    RunFor(1);
    Press("reminderButton");
    EXPECT_TRUE(quiz->usedTalkAndLearnReminder);
    EXPECT_EQ(Prompt(), "Type in: 7\xC2\xA0\xC3\x97\xC2\xA0" "8\xC2\xA0=\xC2\xA0" "56");
}

TEST_F(TalkAndLearnTest, ClosingTakesTheBarsAndTheReminderAway) {
    EventManager::FireEventWithObject(events::OnTalkAndLearnWrongAnswer, std::string("5"));
    Tick();
    // Taken before the dismissal, because the view drops its own reference to the bar at once
    // while the node lives on to slide out. The two runs put its removal between 0.9 and about 1.1
    // s.
    Ref<Node> prompt(&view->instructionsBar->GetNode());
    Ref<Node> bottom(&view->bottomBar->GetNode());
    Fire(events::OnDismissTalkAndLearn);
    EXPECT_FALSE(view->instructionsBar);
    EXPECT_EQ(Button("reminderButton"), nullptr);
    RunFor(0.9f);
    EXPECT_TRUE(prompt);
    RunFor(0.2f);
    EXPECT_FALSE(prompt);
    EXPECT_FALSE(bottom);
}

// The opening menu where the touch minimum makes its buttons taller than listed.
class OpeningMenuOnSmallScreensTest : public LessonSceneTest {
protected:
    void SetUp() override {}  // each case builds the scene for its screen

    TalkAndLearnView* Open(Vec2 pixels, float dpi) {
        // The previous scene goes first, so two scenes never exist side by side. The screen's size
        // and density are set before SetUp, so the new scene is built for them from the start.
        scene.reset();
        platform.screen.pixelSize = pixels;
        platform.screen.dpi = dpi;
        LessonSceneTest::SetUp();
        QuestionSource q{"7x8=?,56", "7x8=?", "56", false};
        quiz->activeQuestion = QuestionManager::DuplicateQuestion(q, true);
        quiz->hasActiveQuestion = true;
        auto* view = Instantiate<TalkAndLearnView>("TalkAndLearnView", nodes.liftHolder);
        // ASSERT_NE can't be used in a function that returns a value, so a failure is passed on as
        // null and the caller asserts.
        if (!view) return nullptr;
        view->ShowPrompt("Press play and try to remember what you hear.");
        view->ShowOpeningMenu();
        RunFor(1.8f);
        return view;
    }

    // The three buttons' touch areas lie apart, below the prompt bar and above the screen's
    // bottom edge, each at least minimumInches both ways: one under another, or "Play" and
    // "Ready" side by side above "I don't have sound" when sideBySide.
    void ExpectRowsApart(TalkAndLearnView& view, float minimumInches, bool sideBySide, const std::string& where) {
        const Rect bar = view.instructionsBar->backingFitScript->GetNode().GetComponent<SpriteDrawable>()->WorldBounds();
        const ScreenManager& screen = *ScreenManager::instance;
        // World y grows upwards and a Rect's y is its lower edge. That is why a button lies below
        // the bar when its y + h is less than bar.y, and on the screen when its y is at least this
        // value.
        const float screenBottom = screen.safeAreaUnitCentre.y - screen.unitDimensions.y / 2;
        Rect areas[3];
        const char* ids[] = {"playSoundButton", "beginTaLButton", "noSoundButton"};
        for (int i = 0; i < 3; ++i) {
            BasicButton* b = Button(ids[i]);
            ASSERT_NE(b, nullptr) << ids[i] << ", " << where;
            areas[i] = b->GetClickArea()->WorldBounds();
            EXPECT_LT(areas[i].y + areas[i].h, bar.y) << ids[i] << " overlaps the prompt bar, " << where;
            EXPECT_GE(areas[i].y, screenBottom) << ids[i] << " off the bottom, " << where;
            EXPECT_GE(ScreenManager::UnitDistanceToInches(areas[i].h), minimumInches - 1e-3f) << ids[i] << ", " << where;
            EXPECT_GE(ScreenManager::UnitDistanceToInches(areas[i].w), minimumInches - 1e-3f) << ids[i] << ", " << where;
        }
        const Rect &play = areas[0], &ready = areas[1], &noSound = areas[2];
        if (sideBySide) {
            EXPECT_NEAR(play.Centre().y, ready.Centre().y, 1e-4f) << where;
            EXPECT_LT(play.x + play.w, ready.x) << "Play left of Ready, apart, " << where;
            EXPECT_LT(noSound.y + noSound.h, std::min(play.y, ready.y)) << where;
        } else {
            EXPECT_LT(ready.y + ready.h, play.y) << where;
            EXPECT_LT(noSound.y + noSound.h, ready.y) << where;
        }
    }
};

TEST_F(OpeningMenuOnSmallScreensTest, RowsAreSpacedFromTheButtonsRealHeights) {
    // A 2-inch phone sideways is too short for three rows at the 0.4-inch minimum: there
    // "Play" and "Ready" share the first row. A 0.9-inch-tall screen is too short even for
    // two: there three rows just fit. Elsewhere three rows keep the minimum.
    const struct {
        // Inches are pixels divided by dpi. {640, 360} at 320 is 2 by 1.125 inches, and three rows
        // of 0.4 need 1.2, hence side by side; at 147 dpi the same pixels are about 2.45 inches
        // tall and three rows fit. The 300-pixel screen at 333 dpi is about 0.9 inch tall, so it's
        // held to 0.15 instead.
        Vec2 pixels;
        float dpi, minimumInches;
        bool sideBySide;
    } screens[] = {
        {{360, 640}, 320, 0.4f, false},  {{640, 360}, 320, 0.4f, true},  {{1080, 2340}, 420, 0.4f, false},
        {{1920, 1080}, 440, 0.4f, false}, {{640, 360}, 147, 0.4f, false}, {{640, 300}, 333, 0.15f, false},
    };
    for (const auto& s : screens) {
        TalkAndLearnView* view = Open(s.pixels, s.dpi);
        ASSERT_NE(view, nullptr);
        ExpectRowsApart(*view, s.minimumInches, s.sideBySide,
                        std::to_string(int(s.pixels.x)) + " x " + std::to_string(int(s.pixels.y)));
    }
    // Turned while the menu is up, the buttons are placed again for the new screen.
    TalkAndLearnView* view = Open({360, 640}, 320);
    ASSERT_NE(view, nullptr);
    // Changes the size under the running scene, without rebuilding it as Open does; the run after
    // it gives the menu time to notice and place its buttons again.
    platform.screen.pixelSize = {640, 360};
    RunFor(0.3f);
    ExpectRowsApart(*view, 0.4f, true, "turned sideways");
    platform.screen.pixelSize = {360, 640};
    RunFor(0.3f);
    // Turning back must undo the shared row too, not just move the buttons.
    ExpectRowsApart(*view, 0.4f, false, "turned back");
}

// A plain TEST, since the path is worked out from the string alone and needs no scene. It comes
// out the same way with or without a trailing ",TAL".
TEST(TalkAndLearnSoundPath, NamesTheFileAfterTheFactorsAndTheAnswer) {
    EXPECT_EQ(TalkAndLearnView::SpokenSentencePath("7x8=?,56,TAL"), "chant/7x8equals56");
    EXPECT_EQ(TalkAndLearnView::SpokenSentencePath("12x11=?,132"), "chant/12x11equals132");
}

}  // namespace
}  // namespace vexla::testing
