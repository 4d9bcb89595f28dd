// The menu controller: the rows of its view state machine (trigger, the delay spent in
// SCREEN_TRANSITION, the view that follows, the screen names sent), the title screen, the
// shared frame and top banner, and the "I don't know" strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "MenuFixture.h"
#include "layout/InchRelativeAnchorHolder.h"
#include "layout/ScreenManager.h"
#include "platform/Log.h"
#include "tween/Tween.h"
#include "widgets/BasicButton.h"
#include "widgets/TextInputArea.h"
#include "widgets/ViewsContainer.h"

namespace vexla::testing {
namespace {

using ID = GameMenuViewID;

// Drives the menu controller with the events that buttons and views send, then checks activeMenu,
// the elements on screen and the screen names reported. A move puts the controller in
// SCREEN_TRANSITION at once, and the next view follows when the delay is over. A trigger counts
// only in its own view, so moves form a chain in which each starts where the last one ended. An
// element that is sent away stops being found by its id before its node is destroyed, so some
// tests look at nodes instead of ids.
class GameMenuViewTest : public MenuTest {
protected:
    // Fires the trigger; checks that the controller stays in SCREEN_TRANSITION until just
    // before `delay` and shows `next` just after it.
    void ExpectMove(std::string_view trigger, float delay, ID next) {
        SCOPED_TRACE(std::string(trigger));
        EventManager::FireEvent(trigger);
        // No frame has run yet: the trigger is handled inside FireEvent itself.
        EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
        // For a delay of 1 s the checks fall at 0.95 s and 1.05 s, which leaves a few frames of
        // tolerance on either side.
        Run(delay - 0.05f);
        EXPECT_EQ(menu->activeMenu, ID::SCREEN_TRANSITION);
        Run(0.1f);
        EXPECT_EQ(menu->activeMenu, next);
        // Let the new view's buttons slide in and take presses.
        Run(2);
    }
};

TEST_F(GameMenuViewTest, StartsWithNoViewAndBuildsTheTitleWithoutTopBanner) {
    EXPECT_EQ(menu->activeMenu, ID::NONE);
    Show(events::OnRequestTitleScreen);
    EXPECT_EQ(menu->activeMenu, ID::TITLE);
    for (const char* id : {"titleBanner", "vexlaTablesBanner", "titleRadial", "versionBanner", "startButton",
                           "privacyPolicyButton"})
        EXPECT_TRUE(Exists(id)) << id;
    EXPECT_FALSE(Exists("topBannerBacking"));
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"TITLE"}));
    auto* start = UIRegistry::instance->GetElement("startButton")->GetNode().GetComponent<BasicButton>();
    EXPECT_EQ(start->textToShow, "Start Game");
    EXPECT_EQ(start->eventOnPressed, "OnStartGameButtonPressed");
}

TEST_F(GameMenuViewTest, AQuizStartedFromTheTitleSendsAwayEveryPieceHoweverFarItHasCome) {
    // The title's pieces alive under the controller (registered or not yet).
    auto titlePieces = [&] {
        // Raw pointers, good only until the next frame may destroy a piece, so callers ask for a
        // new list each time.
        std::vector<Node*> alive;
        for (const auto& child : menu->GetNode().Children())
            if (auto* piece = child->GetComponent<UIRegistryElement>(); piece && child->IsAlive())
                for (const char* id : {"titleBanner", "vexlaTablesBanner", "titleRadial", "versionBanner",
                                       "startButton", "privacyPolicyButton"})
                    if (piece->identifier == id) alive.push_back(child.get());
        return alive;
    };
    const struct {
        const char* when;
        std::function<void()> bringTitle;
        // True where the button is already on screen when the quiz starts, so that seeing it there
        // is no failure.
        bool startButtonShown;
    } cases[] = {
        // The quiz starts before the title's request has come; the request comes after.
        {"before the title", [] {}, false},
        // In the frame that builds the title: its pieces are not registered yet.
        {"as the title is built", [] { EventManager::FireEvent(events::OnRequestTitleScreen); }, false},
        // "Start Game" still waits out its entrance's delay.
        {"while pieces wait to enter", [&] { Fire(events::OnRequestTitleScreen); Run(0.3f); }, false},
        {"once all have entered", [&] { Show(events::OnRequestTitleScreen); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Called again by hand so that each case starts over; gtest runs SetUp just once, before
        // the test body.
        SetUp();
        c.bringTitle();
        menu->DismissForQuiz();
        // The late request must not bring the title back after the dismissal.
        if (std::string_view(c.when) == "before the title") EventManager::FireEvent(events::OnRequestTitleScreen);
        // A piece that had not come on screen does not show up on its way out either.
        bool startButtonCameOnScreen = false;
        // Looks after each frame, because a piece that crossed the screen and left would be missed
        // by a check at the end.
        for (int frame = 0; frame < 180; ++frame) {
            Tick();
            // Relative x runs from -0.5 to 0.5 across the safe area, so this asks whether the
            // button's centre is inside it.
            for (Node* piece : titlePieces())
                if (piece->GetComponent<UIRegistryElement>()->identifier == "startButton" &&
                    std::abs(ScreenManager::UnitPosToRelativePos(piece->WorldPosition().xy()).x) < 0.5f)
                    startButtonCameOnScreen = true;
        }
        if (!c.startButtonShown) {
            EXPECT_FALSE(startButtonCameOnScreen);
        }
        // Counts nodes rather than ids: the pieces must be destroyed, not just unregistered.
        EXPECT_EQ(titlePieces().size(), 0u);
        EXPECT_NE(menu->activeMenu, ID::TITLE);
    }
}

// A top-banner button pressed in the very frame that builds a view: everything that view
// built goes, registered yet or not, and the top banner it asked for never comes.
TEST_F(GameMenuViewTest, AViewLeftInTheFrameItIsBuiltLeavesNothingBehind) {
    const struct {
        std::string_view request;
        std::string_view overlayButton;
        ID overlay;
        std::vector<std::string> overlayPieces;
    } cases[] = {
        {events::OnRequestTableSelect, events::OnFeedbackButtonPressed, ID::FEEDBACK_PROMPT,
         {"buttonBacking", "feedbackBackButton", "feedbackPromptBanner", "sendFeedbackButton"}},
        {events::OnRequestPackSelect, events::OnSchoolCodeButtonPressed, ID::SCHOOL_CODE,
         {"buttonBacking", "schoolCodeBackButton", "schoolCodeHeadingBanner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.request));
        SetUp();
        EventManager::FireEvent(c.request);
        EventManager::FireEvent(c.overlayButton);
        Run(3);
        ASSERT_EQ(menu->activeMenu, c.overlay);
        for (const auto& child : menu->GetNode().Children()) {
            auto* piece = child->GetComponent<UIRegistryElement>();
            if (!piece || !child->IsAlive()) continue;
            EXPECT_NE(std::find(c.overlayPieces.begin(), c.overlayPieces.end(), piece->identifier),
                      c.overlayPieces.end())
                << piece->identifier << " of the view that left is still on screen";
        }
        for (Node* view : {&tables->GetNode(), &packs->GetNode()})
            for (const auto& child : view->Children())
                EXPECT_FALSE(child->IsAlive()) << child->name << " of the view that left is still on screen";
        EXPECT_FALSE(Exists("topBannerBacking"));
    }
}

TEST_F(GameMenuViewTest, EachMoveWaitsInTransitionForItsDelayAndReportsTheNewScreen) {
    Show(events::OnRequestTitleScreen);
    // The order matters, as each row starts in the view that the row before it reached. Going back
    // from an overlay leads to TABLE_SELECT here only because the overlay was opened from there.
    const struct {
        std::string_view trigger;
        float delay;
        ID next;
    } rows[] = {
        {events::OnStartGameButtonPressed, 1, ID::TABLE_SELECT},
        {events::OnContinueFromTableSelectPressed, 1, ID::PACK_SELECT},
        {events::OnBackFromPackSelectPressed, 1.5f, ID::TABLE_SELECT},
        {events::OnFeedbackButtonPressed, 1, ID::FEEDBACK_PROMPT},
        {events::OnBackFromFeedbackViewPressed, 1, ID::TABLE_SELECT},
        {events::OnSchoolCodeButtonPressed, 1, ID::SCHOOL_CODE},
        {events::OnBackFromSchoolCodeViewPressed, 1, ID::TABLE_SELECT},
        {events::OnBackFromTableSelectPressed, 1, ID::TITLE},
    };
    for (const auto& row : rows) ExpectMove(row.trigger, row.delay, row.next);
    // Nine names for eight moves: the first is the title shown at the start, and SCREEN_TRANSITION
    // is not reported.
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"TITLE", "TABLE_SELECT", "PACK_SELECT", "TABLE_SELECT",
                                                       "FEEDBACK_PROMPT", "TABLE_SELECT", "SCHOOL_CODE",
                                                       "TABLE_SELECT", "TITLE"}));
}

TEST_F(GameMenuViewTest, TopBannerComesWithTableSelectStaysThroughPackSelectAndGoesWithTheTitle) {
    Show(events::OnRequestTitleScreen);
    ExpectMove(events::OnStartGameButtonPressed, 1, ID::TABLE_SELECT);
    // An exact count also catches an element built twice under one id, which a check for existence
    // would let pass.
    for (const char* id : {"topBannerBacking", "feedbackButton", "schoolCodeButton", "promptBacking", "promptBanner",
                           "buttonBacking", "backButton", "continueButton"})
        EXPECT_EQ(CountOf(id), 1u) << id;
    // Repeated requests never duplicate it.
    Fire(events::OnRequestTopBanner);
    Fire(events::OnRequestTopBanner);
    EXPECT_EQ(CountOf("topBannerBacking"), 1u);
    EXPECT_EQ(CountOf("schoolCodeButton"), 1u);

    ExpectMove(events::OnContinueFromTableSelectPressed, 1, ID::PACK_SELECT);
    EXPECT_EQ(CountOf("topBannerBacking"), 1u);
    ExpectMove(events::OnBackFromPackSelectPressed, 1.5f, ID::TABLE_SELECT);
    ExpectMove(events::OnBackFromTableSelectPressed, 1, ID::TITLE);
    EXPECT_FALSE(Exists("topBannerBacking"));
    EXPECT_FALSE(Exists("feedbackButton"));
    EXPECT_FALSE(Exists("promptBanner"));
}

TEST_F(GameMenuViewTest, TriggersOutOfTheirViewOrDuringATransitionAreIgnored) {
    Show(events::OnRequestTitleScreen);
    // A "Next" of a view that is not on screen does nothing.
    Fire(events::OnContinueFromTableSelectPressed);
    // Still TITLE and not SCREEN_TRANSITION, so the trigger did not even start a move.
    EXPECT_EQ(menu->activeMenu, ID::TITLE);
    ExpectMove(events::OnStartGameButtonPressed, 1, ID::TABLE_SELECT);
    // The school-code button pressed twice: the second press falls in the transition.
    EventManager::FireEvent(events::OnSchoolCodeButtonPressed);
    EventManager::FireEvent(events::OnSchoolCodeButtonPressed);
    Run(1.1f);
    EXPECT_EQ(menu->activeMenu, ID::SCHOOL_CODE);
    Run(2);
    EXPECT_EQ(ScreenViews().back(), "SCHOOL_CODE");
    // TITLE, TABLE_SELECT and SCHOOL_CODE: the second press added no name.
    EXPECT_EQ(ScreenViews().size(), 3u);
    // The view to return to is the one the overlay covers. A press taken during the transition
    // could have stored SCREEN_TRANSITION here.
    EXPECT_EQ(menu->menuOnDismissOverlay, ID::TABLE_SELECT);
    // The overlay keeps the strip of the view it covers: still one.
    EXPECT_EQ(CountOf("buttonBacking"), 1u);
    EXPECT_FALSE(Exists("topBannerBacking"));
}

TEST_F(GameMenuViewTest, AnOverlayFromPackSelectClearsItAndItsBackRebuildsIt) {
    Show(events::OnRequestPackSelect);
    ASSERT_TRUE(Exists("promptBanner"));
    ExpectMove(events::OnFeedbackButtonPressed, 1, ID::FEEDBACK_PROMPT);
        EXPECT_EQ(CountOf("promptBanner"), 0u);
    // The same event led to TABLE_SELECT in the chain of moves above; the target follows the view
    // that the overlay was opened from.
    ExpectMove(events::OnBackFromFeedbackViewPressed, 1, ID::PACK_SELECT);
    EXPECT_EQ(CountOf("promptBanner"), 1u);
    EXPECT_EQ(CountOf("topBannerBacking"), 1u);
}

TEST_F(GameMenuViewTest, PressedButtonPulsesAndLeavesHalfASecondLater) {
    Show(events::OnRequestTitleScreen);
    UIRegistryElement* start = UIRegistry::instance->GetElement("startButton");
    // A Ref turns false once its node is destroyed, so it can still be tested after the raw
    // pointer has gone stale.
    Ref<Node> startNode(&start->GetNode());
    Fire(events::OnStartGameButtonPressed);
    EXPECT_FLOAT_EQ(start->GetTween("leave")->delay, 0.5f);
    // The id is released at once, while the node lives on until its exit is over.
    EXPECT_FALSE(Exists("startButton"));
    EXPECT_FALSE(Exists("titleRadial"));
    Run(0.3f);
    EXPECT_TRUE(startNode) << "still pulsing before it leaves";
    // Now 1.3 s after the press, past the 0.5 s delay and the slide out.
    Run(1);
    EXPECT_FALSE(startNode);
}

TEST_F(GameMenuViewTest, TextInputsSeeTheTransitionThroughTheHook) {
    ASSERT_TRUE(TextInputArea::isScreenTransition);
    Show(events::OnRequestTitleScreen);
    EXPECT_FALSE(TextInputArea::isScreenTransition());
    Fire(events::OnStartGameButtonPressed);
    EXPECT_TRUE(TextInputArea::isScreenTransition());
    // The hook is static and outlives the scene, so it has to be emptied along with the controller
    // it asks.
    scenePtr.reset();
    // Tests the hook itself, without calling it as the lines above do.
    EXPECT_FALSE(TextInputArea::isScreenTransition);
}

TEST_F(GameMenuViewTest, QuizBeginReportsTheActiveQuiz) {
    Fire(events::OnRequestQuizBegin);
    // Reached without running out a delay: the quiz does not pass through a timed transition.
    EXPECT_EQ(menu->activeMenu, ID::ACTIVE_QUIZ);
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"ACTIVE_QUIZ"}));
}

TEST_F(GameMenuViewTest, PromptHeightComesFromTheViewsRowElseTheNoneRowElseZeroWithAnError) {
    // The view's own row wins wherever it stands in the list, and the first of two rows for one
    // view counts: GALLERY gets 0.05, not 0.07. The error needs both the view's row and the NONE
    // row to be absent.
    const struct {
        std::vector<PromptBannerHeightDefinition> rows;
        ID view;
        float height;
        bool error;
    } cases[] = {
        {{{ID::NONE, 0.2f}}, ID::TABLE_SELECT, 0.2f, false},
        {{{ID::NONE, 0.2f}, {ID::GALLERY, 0.05f}}, ID::GALLERY, 0.05f, false},
        {{{ID::NONE, 0.2f}, {ID::GALLERY, 0.05f}}, ID::PACK_SELECT, 0.2f, false},
        {{{ID::GALLERY, 0.05f}, {ID::NONE, 0.2f}, {ID::GALLERY, 0.07f}}, ID::GALLERY, 0.05f, false},
        {{{ID::GALLERY, 0.05f}}, ID::TABLE_SELECT, 0, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        menu->promptBannerHeights = c.rows;
        // Set directly, so that only the lookup is tested and no view is built.
        menu->activeMenu = c.view;
        EXPECT_FLOAT_EQ(menu->GetPromptBannerHeightForCurrentView(), c.height);
        EXPECT_EQ(log.Contains("Missing PromptBannerHeightDefinition for GameMenuViewID.NONE"), c.error);
    }
    menu->promptBannerHeights = {{ID::NONE, 0.2f}};
    // The banner hangs from the top edge at 0.5, so its centre is 0.5 - 0.2 / 2 = 0.4.
    EXPECT_FLOAT_EQ(menu->GetPromptBannerYPos(), 0.4f);
}

TEST_F(GameMenuViewTest, TableSelectLaysOutBelowTheTopBanner) {
    menu->topBannerHeight = 0.1f;
    // The centre moves down by half the banner and the height shrinks by all of it. Content 0.6
    // high then spans -0.3 to 0.2 instead of -0.3 to 0.3: the bottom edge stays put.
    ExpectVec2(menu->AdjustRelativePositionDueToTopBanner({0, 0}), {0, -0.05f});
    ExpectVec2(menu->AdjustRelativeDimsDueToTopBanner({0.9f, 0.6f}), {0.9f, 0.5f});
}

TEST_F(GameMenuViewTest, LowerAnchorsAreMeasuredFromTheLiftHolderSoALiftDoesNotMoveThem) {
    Node* containerNode = scene->CreateNode("ViewsContainer");
    auto* container = containerNode->AddComponent<ViewsContainer>();
    Node* lift = containerNode->CreateChild("LiftHolder");
    container->liftHolder = lift;
    Node* holderNode = lift->CreateChild("LowerAnchors");
    holderNode->localPosition = {0, -3, 0};
    auto* holder = holderNode->AddComponent<InchRelativeAnchorHolder>();
    holder->offsets = {0, -2};
    menu->lowerAnchorHolder = holder;
    Tick();
    ExpectVec3(menu->GetPositionOfAnchor(0), {0, -3, 0});
    // Two touch sizes (at least a unit each) further down.
    ExpectVec3(menu->GetPositionOfAnchor(1), {0, -5, 0});
    lift->localPosition = {0, 1.5f, 0};
    // In world space the anchor is now at -5 + 1.5 = -3.5; the unchanged -5 shows that the lift is
    // left out.
    ExpectVec3(menu->GetPositionOfAnchor(1), {0, -5, 0});
    // An index beyond the two offsets gives the zero position.
    ExpectVec3(menu->GetPositionOfAnchor(7), {0, 0, 0});
}

TEST_F(GameMenuViewTest, IDontKnowReusesTheStripOfAnotherViewAndIsNeverDoubled) {
    Show(events::OnRequestTitleScreen);
    ExpectMove(events::OnStartGameButtonPressed, 1, ID::TABLE_SELECT);
    UIRegistryElement* strip = UIRegistry::instance->GetElement("buttonBacking");
    Fire(events::OnRequestIDontKnowButton);
    Fire(events::OnRequestIDontKnowButton);
    EXPECT_EQ(CountOf("buttonBacking"), 1u);
    // The same element as before, not a new one under the same id.
    EXPECT_EQ(UIRegistry::instance->GetElement("buttonBacking"), strip);
    EXPECT_EQ(CountOf("iDontKnowButton"), 1u);
    Fire(events::OnDismissIDontKnowButton);
    // The strip goes with the button, although it was built for table select.
    EXPECT_FALSE(Exists("buttonBacking"));
    EXPECT_FALSE(Exists("iDontKnowButton"));
    // Without a strip it makes its own.
    Fire(events::OnRequestIDontKnowButton);
    EXPECT_EQ(CountOf("buttonBacking"), 1u);
    EXPECT_EQ(CountOf("iDontKnowButton"), 1u);
}

// "I don't know" answers the ordinary question it was offered for. A press that reaches the
// controller during a lesson (a button left over from the question before) must not be
// judged as the lesson's typed sentence: that put "Remind me" over the no-sound "Ready"
// before the countdown, and the child could go no further.
TEST_F(GameMenuViewTest, IDontKnowAnswersOnlyAnOrdinaryQuestion) {
    const QuestionSource ordinary = QuestionSource::Make(7, 8);
    quiz->hasActiveQuestion = true;
    quiz->activeQuestion = QuestionManager::DuplicateQuestion(ordinary, true);
    quiz->activeAnswer = "7x8";
    const int attempts = quiz->talAttemptCounter;
    Fire(events::OnIDontKnowButtonPressed);
    EXPECT_TRUE(quiz->hasActiveQuestion);
    EXPECT_EQ(quiz->activeAnswer, "7x8") << "what the child typed stays";
    EXPECT_EQ(quiz->talAttemptCounter, attempts) << "no attempt was made";
}

}  // namespace
}  // namespace vexla::testing
