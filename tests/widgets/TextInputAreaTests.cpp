// The text input area: filter, caret, focus, lift amounts and the order of its events.
#include <cctype>

#include <gtest/gtest.h>

#include "fixtures/SceneFixture.h"
#include "platform/ClickArea.h"
#include "widgets/BasicButton.h"
#include "widgets/GridBox.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/TextInputArea.h"

namespace vexla::testing {
namespace {

// Drives one text input area made from its template. Tests put characters into the fake keyboard,
// call Tick so that the area reads them, and then check the area's fields and the events the
// recorder collected.
class TextInputTest : public WidgetTest {
protected:
    TextInputArea* area = nullptr;
    // Bound to the platform's own keyboard, so tests type into the same object that the area opens
    // and reads.
    FakeKeyboard& keyboard = platform.keyboard;

    void SetUp() override {
        WidgetTest::SetUp();
        Node* n = Instantiate("TextInputArea");
        area = n->GetComponent<TextInputArea>();
        // Three different names, so that Sequence can tell loss of focus, submission and a change
        // of text apart.
        area->onTextChanged = "OnCodeChanged";
        area->onLoseFocus = "OnCodeLost";
        area->onSubmitText = "OnCodeSubmitted";
        area->screenLiftOnSelectPortrait = 0.3f;
        area->screenLiftOnSelectLandscape = 0.2f;
        area->maxLength = 8;
        area->ApplySize({0.6f, 0.1f});
        // The first frame runs before the recorder is cleared, so events caused by building the
        // area do not show up in the tests.
        Tick();
        recorder->Clear();
    }
    // The hook is static and outlives the fixture. Left set, it would report a screen transition
    // to the tests that follow.
    void TearDown() override { TextInputArea::isScreenTransition = nullptr; }

    // The area sits at the origin, so a tap there hits it. A failed assertion leaves only this
    // helper, not the test that called it.
    void Focus() {
        TapAt({0, 0});
        ASSERT_TRUE(area->hasFocus);
    }
    std::string Caret() const { return area->markerTextDrawable->text; }
    // The recorded events among the given names, in order.
    std::vector<std::string> Sequence(std::initializer_list<const char*> names) const {
        // An event matches by its bare name or by the name followed by an opening bracket, so
        // "OnCodeLost" finds "OnCodeLost(string:AB)" but not a longer name that starts the same
        // way. The outer loop runs over the events, which keeps their recorded order whatever the
        // order of the names.
        std::vector<std::string> out;
        for (auto& e : recorder->events)
            for (const char* n : names)
                if (e == n || e.rfind(std::string(n) + "(", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(TextInputTest, FilterKeepsOnlyAsciiLettersAndDigits) {
    struct Case {
        const char* source;
        bool upper;
        const char* expected;
    };
    // The hex escapes are UTF-8 bytes, and every byte of such a character has to go, not just the
    // first. The last row has 36 characters against a maxLength of 8: the filter itself does not
    // shorten, the limit belongs to the keyboard.
    const Case cases[] = {
        {"ab-c d1", true, "ABCD1"},
        {"ab-c d1", false, "abcd1"},
        {"Zo\xC3\xAB 42!", true, "ZO42"},             // accented letter dropped
        {"\xF0\x9F\x99\x82x\t\n", true, "X"},          // emoji and control characters dropped
        {"", true, ""},
        {"0123456789abcdefghijklmnopqrstuvwxyz", false, "0123456789abcdefghijklmnopqrstuvwxyz"},
    };
    for (const Case& c : cases) {
        area->forceUpperCase = c.upper;
        EXPECT_EQ(area->FilterText(c.source), c.expected) << c.source;
    }
}

TEST_F(TextInputTest, TypingIsFilteredWrittenBackAndReported) {
    Focus();
    EXPECT_EQ(keyboard.openCount, 1);
    EXPECT_EQ(keyboard.CharacterLimit(), 8);
    // Seven characters, so all fit the limit of 8 before the filter removes the hyphen and the
    // space. Nothing reaches the area until the next Tick, which is why the whole string gives a
    // single event.
    keyboard.Type("ab-c d1");
    Tick();
    EXPECT_EQ(area->currentInput, "ABCD1");
    EXPECT_EQ(keyboard.Text(), "ABCD1") << "the keyboard never holds a rejected character";
    EXPECT_EQ(area->inputTextDrawable->text, "ABCD1");
    EXPECT_EQ(recorder->Of("OnCodeChanged"), std::vector<std::string>{"OnCodeChanged(string:ABCD1)"});

    Tick();  // no change, no event
    EXPECT_EQ(recorder->Of("OnCodeChanged").size(), 1u);
    // ABCD1 fills five of the eight places, so xyz still fits and 123 is cut off by the keyboard
    // before the area sees it.
    keyboard.Type("xyz123");  // the keyboard keeps its limit of 8
    Tick();
    EXPECT_EQ(area->currentInput, "ABCD1XYZ");

    // The caret sits just right of the typed text, which is centred.
    const Rect typed = area->inputTextDrawable->WorldBounds();
    // Text centred on 0 has its right edge at half its width.
    EXPECT_NEAR(area->markerTextHolder->localPosition.x, typed.w / 2, 1e-4f);
    EXPECT_NEAR(typed.Centre().x, 0, 1e-4f);
}

TEST_F(TextInputTest, EmptyingTheTextReportsOnlyARealChange) {
    // Set by code and not typed, so the frame after focusing must not report it as a change.
    area->currentInput = "AB";
    Focus();
    Tick();
    EXPECT_TRUE(recorder->Of("OnCodeChanged").empty());
    keyboard.SetText("");
    Tick();
    EXPECT_EQ(recorder->Of("OnCodeChanged"), std::vector<std::string>{"OnCodeChanged(string:)"});
    keyboard.Type("!!");
    Tick();
    EXPECT_EQ(recorder->Of("OnCodeChanged").size(), 1u) << "still empty after filtering";
}

TEST_F(TextInputTest, CaretBlinksWhileFocusedAndHidesOnFocusLoss) {
    EXPECT_EQ(Caret(), "");
    Focus();
    EXPECT_EQ(Caret(), "|");
    // The caret changes state every half second, starting visible at the moment of focus.
    Run(0.5f);
    EXPECT_EQ(Caret(), "");
    Run(0.5f);
    EXPECT_EQ(Caret(), "|");
    Run(0.5f);
    EXPECT_EQ(Caret(), "");
    // Stops partway through a blink phase, so the timer has a remainder when focus ends and the
    // zero checked below shows that it was reset.
    Run(0.25f);
    keyboard.Confirm();
    Tick();
    EXPECT_FALSE(area->hasFocus);
    EXPECT_EQ(Caret(), "");
    EXPECT_FALSE(area->showingInputMarker);
    Tick();  // unfocused frames keep the blink timer at rest
    EXPECT_EQ(area->inputFlashTimer, 0);
}

TEST_F(TextInputTest, ConfirmingFiresLoseFocusSubmitRelaxThenAResize) {
    Focus();
    EXPECT_EQ(recorder->Of("OnRequestScreenLift"), std::vector<std::string>{"OnRequestScreenLift(float:0.3)"});
    keyboard.Type("7x8");
    Tick();
    // Drops the lift request and the change event, leaving only what the confirmation causes.
    recorder->Clear();
    keyboard.Confirm();
    Tick();
    const long confirmTick = scene->TickCount();
    // OnScreenResize is among the names looked for but not in the expected list, which proves that
    // it has not fired yet in the frame of the confirmation.
    EXPECT_EQ(Sequence({"OnCodeLost", "OnCodeSubmitted", "OnRequestScreenRelax", "OnScreenResize"}),
              (std::vector<std::string>{"OnCodeLost(string:7X8)", "OnCodeSubmitted(string:7X8)", "OnRequestScreenRelax"}));
    EXPECT_FALSE(area->hasFocus);
    EXPECT_EQ(area->osKeyboard, nullptr);
    Run(0.12f);
    ASSERT_EQ(recorder->Of("OnScreenResize").size(), 1u);
    // The last recorded tick belongs to the resize only because no other event follows it. At 60
    // frames per second 0.1 s is 6 ticks, and one more is allowed for rounding of the timer.
    const long resizeTick = recorder->ticks.back();
    EXPECT_GE(resizeTick - confirmTick, 6);  // 0.1 s at 60 frames per second
    EXPECT_LE(resizeTick - confirmTick, 7);
}

TEST_F(TextInputTest, OneEventForLossAndSubmitFiresTwice) {
    // With one name for both, the two events must still be sent separately and not merged into
    // one.
    area->onLoseFocus = area->onSubmitText = "OnCodeSubmitted";
    Focus();
    keyboard.Type("ab");
    Tick();
    keyboard.Confirm();
    Tick();
    EXPECT_EQ(recorder->Of("OnCodeSubmitted"),
              (std::vector<std::string>{"OnCodeSubmitted(string:AB)", "OnCodeSubmitted(string:AB)"}));
}

// Fast typing: the last letters and the confirming key can reach the game in one frame, on
// the first visit and on a second one that replaces the code.
TEST_F(TextInputTest, LettersTypedInTheFrameOfTheConfirmAreSubmitted) {
    // The second round starts with K7B already in the area, so it also checks that new letters
    // replace an earlier code.
    for (const char* typed : {"k7b", "x9"}) {
        recorder->Clear();
        Focus();
        // Focusing shows the area's present text in the keyboard, so without this line the second
        // round would submit K7BX9.
        keyboard.text.clear();  // a phone's keyboard opens on an empty line
        keyboard.Type(typed);
        // No Tick between typing and confirming: the area has to take in the keyboard's text
        // before it handles the closing, or the old text would be submitted.
        keyboard.Confirm();
        Tick();
        std::string expected = typed;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(recorder->Of("OnCodeSubmitted"), std::vector<std::string>{"OnCodeSubmitted(string:" + expected + ")"});
        EXPECT_EQ(area->currentInput, expected);
        EXPECT_FALSE(area->hasFocus);
    }
}

TEST_F(TextInputTest, ACancelInTheFrameOfTheLettersKeepsTheOldText) {
    area->currentInput = "OLD";
    Tick();
    Focus();
    keyboard.Type("zz");
    // The letters and the cancel arrive in the same frame, so zz is never accepted and the loss of
    // focus reports OLD.
    keyboard.Cancel();
    Tick();
    EXPECT_EQ(recorder->Of("OnCodeLost"), std::vector<std::string>{"OnCodeLost(string:OLD)"});
    EXPECT_TRUE(recorder->Of("OnCodeSubmitted").empty());
}

TEST_F(TextInputTest, CancellingClosesWithoutSubmitting) {
    Focus();
    keyboard.Type("ab");
    // This frame accepts the letters before the cancel arrives, so the loss event carries AB.
    // Cancelling does not take back text from earlier frames.
    Tick();
    keyboard.Cancel();
    Tick();
    EXPECT_EQ(Sequence({"OnCodeLost", "OnCodeSubmitted", "OnRequestScreenRelax"}),
              (std::vector<std::string>{"OnCodeLost(string:AB)", "OnRequestScreenRelax"}));
    EXPECT_FALSE(area->hasFocus);
}

TEST_F(TextInputTest, AScreenTransitionClosesTheKeyboardWithoutSubmitting) {
    Focus();
    keyboard.Type("ab");
    Tick();
    // The test leaves the keyboard alone from here on, so its closing in the next frame is the
    // work of the area, which asks this hook.
    TextInputArea::isScreenTransition = [] { return true; };
    Tick();
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_FALSE(area->hasFocus);
    EXPECT_EQ(Sequence({"OnCodeLost", "OnCodeSubmitted", "OnRequestScreenRelax"}),
              (std::vector<std::string>{"OnCodeLost(string:AB)", "OnRequestScreenRelax"}));
}

TEST_F(TextInputTest, LeavingTheViewEndsFocusClosesTheKeyboardAndDoesNotSubmit) {
    Focus();
    // The message takes effect during the call, so focus and keyboard are checked before any
    // further frame has run.
    area->GetNode().SendMessage("OnLeaveView");
    EXPECT_FALSE(area->hasFocus);
    EXPECT_FALSE(keyboard.IsVisible()) << "a keyboard left open would keep every button deaf";
    Tick();
    EXPECT_TRUE(recorder->Of("OnCodeSubmitted").empty());
    // Leaving the view differs from a cancel or a transition here: the screen is relaxed, but no
    // loss of focus is reported.
    EXPECT_TRUE(recorder->Of("OnCodeLost").empty());
    EXPECT_EQ(recorder->Of("OnRequestScreenRelax").size(), 1u);
    // Not focused: nothing happens.
    area->OnLeaveView();
    EXPECT_EQ(recorder->Of("OnRequestScreenRelax").size(), 1u);
}

TEST_F(TextInputTest, LiftAmountFollowsTheOrientation) {
    EXPECT_FLOAT_EQ(area->GetScreenLiftAmount(), 0.3f);
    Focus();
    // Wider than high, so the landscape amount of 0.2 replaces the portrait 0.3 that was requested
    // on focus.
    platform.screen.pixelSize = {1000, 600};
    Tick();
    EXPECT_EQ(recorder->Of("UpdateScreenLiftAmount"), std::vector<std::string>{"UpdateScreenLiftAmount(float:0.2)"});
    platform.screen.pixelSize = {600, 600};  // square counts as portrait
    Tick();
    EXPECT_EQ(recorder->Of("UpdateScreenLiftAmount").back(), "UpdateScreenLiftAmount(float:0.3)");

    keyboard.Confirm();
    Tick();
    // Discards the two updates made while focused, so the final check sees only the resize after
    // focus ended.
    recorder->Clear();
    platform.screen.pixelSize = {1000, 600};
    Tick();
    EXPECT_TRUE(recorder->Of("UpdateScreenLiftAmount").empty()) << "not focused: no lift update";
}

TEST_F(TextInputTest, BoxesTakeTheOutlineColourAndTheWholeBoxTakesTheTouch) {
    // The holders already have their boxes because SetUp ran a frame. The assertion below guards
    // the dereferences that follow.
    GridBox* border = area->borderBoxHolder->GetGridBox();
    GridBox* inner = area->whiteInternalHolder->GetGridBox();
    ASSERT_TRUE(border && inner);
    EXPECT_EQ(border->cellDrawables.at("mm")->tint, area->outlineColour);
    EXPECT_EQ(inner->cellDrawables.at("mm")->tint, Colour::White());
    EXPECT_EQ(area->inputTextDrawable->colour, area->outlineColour);
    // 0.6 × 0.1 of 6 × 10 units; the white field sits inside the outline.
    ExpectVec2(border->GetSize(), {3.6f, 1});
    EXPECT_LT(inner->GetSize().x, border->GetSize().x);
    EXPECT_LT(inner->GetSize().y, border->GetSize().y);
    // The touch area matches the outer box, not the smaller white field, so a tap on the outline
    // also focuses the area.
    ExpectVec2(area->GetNode().GetComponent<ClickArea>()->size, {3.6f, 1});
}

// Dismissed, the area slides out for a while: a touch in that time must not focus it, and
// neither dismissal nor destruction may leave the keyboard open or the interface lifted.
TEST_F(TextInputTest, DismissedAreaTakesNoTouchWhileItSlidesOut) {
    area->SetUIRegistryID("codeInput");
    // Turns false once the component is destroyed. The plain pointer is good only until the leave
    // tween ends, so the check after Run has to use this reference.
    const Ref<TextInputArea> ref(area);
    Tick();
    UIRegistry::instance->Dismiss("codeInput");
    TapAt({0, 0});
    EXPECT_FALSE(area->hasFocus);
    EXPECT_EQ(keyboard.openCount, 0);
    EXPECT_TRUE(recorder->Of("OnRequestScreenLift").empty());
    area->OnTextInputAreaClicked();  // a message sent to it directly is refused as well
    EXPECT_FALSE(area->hasFocus);
    // Long enough for the leave tween to finish and remove the area.
    Run(1);
    EXPECT_FALSE(ref) << "the leave tween removed it";
    EXPECT_FALSE(keyboard.IsActive());
}

TEST_F(TextInputTest, DismissingOrDestroyingTheFocusedAreaClosesTheKeyboard) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "dismissed");
        // The previous round removed its area and cleared the pointer, so a new one is built and
        // given its first frame here.
        if (!area) {
            area = Instantiate("TextInputArea")->GetComponent<TextInputArea>();
            area->ApplySize({0.6f, 0.1f});
            Tick();
        }
        area->SetUIRegistryID("codeInput");
        Focus();
        keyboard.Type("ab");
        Tick();
        recorder->Clear();
        if (destroy) {
            scene->Destroy(&area->GetNode());
            Tick();
        } else {
            // Dismissal ends focus during the call, whereas the destroy branch lets a frame pass
            // before checking.
            UIRegistry::instance->Dismiss("codeInput");
            EXPECT_FALSE(area->hasFocus);
        }
        EXPECT_FALSE(keyboard.IsActive());
        EXPECT_EQ(recorder->Of("OnRequestScreenRelax").size(), 1u);
        EXPECT_TRUE(recorder->Of("OnCodeSubmitted").empty());
        // Gives a dismissed area time to slide out and be freed, which must not send a second
        // relax.
        Run(1);
        EXPECT_EQ(recorder->Of("OnRequestScreenRelax").size(), 1u) << "relaxed once, not again when freed";
        // The area is gone by now. Clearing the pointer avoids using it again and makes the next
        // round build its own.
        area = nullptr;
    }
}

// A view may fill in, recolour or limit the area after its first frame, focused or not.
TEST_F(TextInputTest, FieldsSetAfterTheFirstFrameTakeEffect) {
    const Colour teal{0, 0.5f, 0.5f, 1};
    area->outlineColour = teal;
    area->currentInput = "AB";
    area->ApplySize({0.6f, 0.1f});
    // Written after ApplySize, so this later value decides the size: 0.8 of 6 units gives the 4.8
    // expected below.
    area->screenDimsToFit = {0.8f, 0.1f};
    Tick();
    EXPECT_EQ(area->inputTextDrawable->colour, teal);
    EXPECT_EQ(area->markerTextDrawable->colour, teal);
    EXPECT_EQ(area->borderBoxHolder->GetGridBox()->cellDrawables.at("mm")->tint, teal);
    EXPECT_EQ(area->inputTextDrawable->text, "AB");
    ExpectVec2(area->GetNode().GetComponent<ClickArea>()->size, {4.8f, 1});

    Focus();
    EXPECT_EQ(keyboard.Text(), "AB");
    // The open keyboard still holds AB. The area has to notice the view's change first, or it
    // would read AB back over XY in the same frame.
    area->currentInput = "XY";
    area->maxLength = 3;
    Tick();
    EXPECT_EQ(keyboard.Text(), "XY") << "the open keyboard shows the view's text";
    EXPECT_EQ(keyboard.CharacterLimit(), 3);
    // XY leaves one place under the new limit of 3, so the 1 is kept and the 2 is dropped.
    keyboard.Type("12");
    Tick();
    EXPECT_EQ(area->currentInput, "XY1");
    EXPECT_EQ(area->inputTextDrawable->text, "XY1");
}

}  // namespace
}  // namespace vexla::testing
