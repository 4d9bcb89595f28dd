// The quiz view: which input a question gets, the alert banners, and the "I don't know"
// button on its bottom strip.
#include <gtest/gtest.h>

#include <algorithm>

#include "QuizViewFixture.h"
#include "platform/Log.h"
#include "tween/Tween.h"
#include "core/Instantiate.h"
#include "widgets/BackingBoxBanner.h"
#include "widgets/BasicButton.h"
#include "widgets/TextBanner.h"

namespace vexla::testing {
namespace {

using QuizViewEventsTest = QuizViewTest;

UIRegistryElement* Element(const char* id) { return UIRegistry::instance->GetElement(id); }

TEST_F(QuizViewEventsTest, AlertBannersAndTheirTimings) {
    struct Case {
        const char* request;
        const char* dismiss;
        // A list, because one request can put up two banners and its single dismissal must take
        // both away.
        std::vector<const QuizAlertBanner*> banners;
    } cases[] = {
        {"OnRequestCanYouGoFasterAlert", "OnDismissCanYouGoFasterAlert", {&kCorrectBanner, &kCanYouGoFasterBanner}},
        {"OnRequestIncorrectAlert", "OnDismissIncorrectAlert", {&kIncorrectBanner}},
        {"OnRequestLetsLearnAlert", "OnDismissLetsLearnAlert", {&kLetsLearnBanner}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EventManager::FireEvent(c.request);
        Tick();  // elements enter the registry on their first frame
        for (const QuizAlertBanner* b : c.banners) {
            UIRegistryElement* e = Element(b->identifier);
            ASSERT_NE(e, nullptr) << b->identifier;
            auto* banner = e->GetNode().GetComponent<TextBanner>();
            std::string shown = banner->targetTextDrawable->text;
            // The banner breaks its text to fit, so line breaks are turned back into spaces before
            // the words are compared.
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            EXPECT_EQ(shown, b->text) << "broken over lines, but the same words";
            EXPECT_TRUE(banner->useLineBreaks);
            Tween* enter = banner->GetTween("enter");
            Tween* leave = banner->GetTween("leave");
            // The animation set on the banner must match its constants, which hold separate start,
            // end and delay for entering and leaving.
            ExpectVec2(enter->tweenPosition.startPos, b->enterFrom);
            ExpectVec2(enter->tweenPosition.endPos, b->enterTo);
            EXPECT_FLOAT_EQ(enter->delay, b->enterDelay);
            ExpectVec2(leave->tweenPosition.startPos, b->leaveFrom);
            ExpectVec2(leave->tweenPosition.endPos, b->leaveTo);
            EXPECT_FLOAT_EQ(leave->delay, b->leaveDelay);
            EXPECT_EQ(e->GetNode().GetParent(), quizView->messagesHolder.Get());
        }
        // Lets the banners finish entering, so the dismissal meets them at rest.
        Run(1);
        EventManager::FireEvent(c.dismiss);
        // No frame has run since the dismissal, so the id is free while the banner is still on its
        // way out.
        for (const QuizAlertBanner* b : c.banners) EXPECT_EQ(Element(b->identifier), nullptr) << b->identifier;
        EventManager::FireEvent(c.dismiss);  // already gone: nothing happens
        Run(1);
        EXPECT_EQ(quizView->messagesHolder->ChildCount(), 0u) << "the banners left and were destroyed";
    }
    // The stacked alert: "Correct!" above the centre, the request below it.
    EXPECT_GT(kCorrectBanner.enterTo.y, 0);
    EXPECT_LT(kCanYouGoFasterBanner.enterTo.y, 0);
}

TEST_F(QuizViewEventsTest, TalkAndLearnQuestionWaitsForTheCountdownBeforeTheKeypad) {
    LogCapture log;
    Ask("7x8=?", "56");
    // Gives the keypad of the ordinary question time to appear before it is dismissed.
    Run(0.8f);
    Ref<KeypadHolder> normal = quizView->activeKeypad;
    ASSERT_TRUE(normal);
    EventManager::FireEvent(events::OnDismissKeypad);
    // Asked while the dismissed keypad is still leaving, the case in which old and new holders
    // could be confused.
    Ask("7x8=56", "7x8=56", true);
    EXPECT_EQ(quizView->activeKeypad.Get(), normal.Get()) << "the old holder is still leaving";
    Run(0.5f);
    EXPECT_FALSE(quizView->activeKeypad) << "no keypad until the countdown is over";
    EventManager::FireEvent(events::OnTalkAndLearnCountdownComplete);
    // The holder exists as soon as the event returns; a frame follows before its keys are looked
    // up.
    ASSERT_TRUE(quizView->activeKeypad);
    Tick();
    EXPECT_EQ(Holder()->keyLayoutId, "talkAndLearn");
    EXPECT_NE(Key("x"), nullptr);
    EXPECT_NE(Key("="), nullptr);
    EXPECT_TRUE(Holder()->timerBox->hidden);
    // A second request while it exists keeps it, with its preset.
    EventManager::FireEvent(events::OnTalkAndLearnCountdownComplete);
    // Even a direct call with another layout name changes nothing while a holder exists, so a new
    // layout needs the old holder gone first.
    quizView->GenerateKeypad("normal");
    EXPECT_EQ(Holder()->keyLayoutId, "talkAndLearn");
}

TEST_F(QuizViewEventsTest, OpeningPromptOfTheLesson) {
    engine->talsDeliveredCount = 0;
    EXPECT_EQ(QuizView::OpeningPrompt(*engine), "Press play and try to remember what you hear.");
    // One past the limit, the smallest count that selects the incorrect-answer text.
    engine->talsDeliveredCount = engine->maxTalsForIncorrect + 1;
    EXPECT_EQ(QuizView::OpeningPrompt(*engine), "Incorrect answer. Try to memorise this times table.");
    // The count is still past its limit here, so this shows that the reminder flag is tested ahead
    // of it.
    engine->usedTalkAndLearnReminderInCurrentQuestion = true;
    EXPECT_EQ(QuizView::OpeningPrompt(*engine), "Can you remember this times table without a reminder?");
}

TEST_F(QuizViewEventsTest, IDontKnowButtonOnItsStrip) {
    EventManager::FireEvent(events::OnRequestIDontKnowButton);
    // The first button must be registered before the second request, or there would be nothing for
    // that request to find.
    Tick();
    EventManager::FireEvent(events::OnRequestIDontKnowButton);
    Tick();
    size_t buttons = 0, strips = 0;
    for (const auto& child : menu->GetNode().Children()) {
        // A comparison adds 1 or 0, so each sum counts the matching children.
        buttons += child->GetComponent<BasicButton>() != nullptr;
        strips += child->name == "BackingBoxBanner";
    }
    EXPECT_EQ(buttons, 1u) << "never duplicated";
    EXPECT_EQ(strips, 1u);
    UIRegistryElement* strip = Element("buttonBacking");
    UIRegistryElement* element = Element("iDontKnowButton");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(element, nullptr);
    auto* button = element->GetNode().GetComponent<BasicButton>();
    EXPECT_EQ(button->textToShow, "I don't know");
    EXPECT_FLOAT_EQ(button->GetTween("enter")->delay, 0.5f);
    ExpectVec2(button->GetTween("enter")->tweenPosition.endPos, {-0.1f, -0.45f});
    EXPECT_FLOAT_EQ(strip->GetNode().localPosition.z, 0.5f);

    // Pressing it submits "I don't know" for the active question.
    Ask("7x8=?", "56");
    // The enter animation starts after 0.5 seconds, and clicks are accepted only later; 1.2
    // seconds covers both.
    Run(1.2f);
    ASSERT_TRUE(button->allowClick);
    TapAt(element->GetNode().GetComponent<ClickArea>()->WorldCentre());
    EXPECT_FALSE(engine->hasActiveQuestion) << "the answer was processed";
    EventManager::FireEvent(events::OnDismissIDontKnowButton);
    // Strip and button both lose their ids within the one dismissal, with no frame in between.
    EXPECT_EQ(Element("buttonBacking"), nullptr);
    EXPECT_EQ(Element("iDontKnowButton"), nullptr);
}

TEST_F(QuizViewEventsTest, AnExistingStripIsReused) {
    auto* other = vexla::Instantiate<BackingBoxBanner>("BackingBoxBanner", &quizView->GetNode());  // another view's strip
    other->SetUIRegistryID("buttonBacking");
    // Puts the other strip in the registry. Without this frame the request would not find it and
    // could add a second one.
    Tick();
    EventManager::FireEvent(events::OnRequestIDontKnowButton);
    Tick();
    // The id still leads to the strip made above, which hangs under the quiz view and not under
    // the menu. The button is created all the same.
    EXPECT_EQ(Element("buttonBacking"), other->GetUIRegistryElement());
    EXPECT_NE(Element("iDontKnowButton"), nullptr);
}

}  // namespace
}  // namespace vexla::testing
