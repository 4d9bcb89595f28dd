// Buttons and click responders: when a press counts, what it fires, and the layout.
#include <gtest/gtest.h>

#include "fixtures/SceneFixture.h"
#include "layout/UIRegistryElement.h"
#include "platform/ClickArea.h"
#include "platform/Log.h"
#include "tween/Tween.h"
#include "widgets/BasicButton.h"
#include "widgets/FitTextToScreenSize.h"
#include "widgets/GridBox.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/RespondToClick.h"

namespace vexla::testing {
namespace {

// Fixture for template buttons and bare click responders. A button from MakeButton is still
// sliding in after its first few frames, so tests run about 0.6 s before they press it, unless the
// slide itself is under test. Results are read from the events and sounds recorded.
class ButtonTest : public WidgetTest {
protected:
    // A template button, 0.5 × 0.1 of the safe area (a 3 × 1 unit pill), sliding in from
    // the left to the centre.
    BasicButton* MakeButton(const std::string& object = "") {
        Node* n = Instantiate("BasicButton");
        auto* b = n->GetComponent<BasicButton>();
        b->screenRelativeDims = {0.5f, 0.1f};
        b->eventOnPressed = "OnButtonPressed";
        b->objectOnPressed = object;
        b->textToShow = "Go";
        b->ApplyEnterTween({-1, 0}, {0, 0});
        b->ApplyLeaveTween({0, 0}, {1, 0});
        // Each button made here takes the same registry ID, so a test that needs several in turn
        // destroys one before it makes the next.
        b->SetUIRegistryID("testButton");
        return b;
    }
    // Where the button's click area is now, in world space.
    static Vec2 CentreOf(const BasicButton& b) { return b.GetNode().GetComponent<ClickArea>()->WorldCentre(); }
    // The centre is read at the moment of the press, so the press lands on the button even in
    // mid-slide. A count of zero then means the press was refused, not that it missed.
    void PressButton(const BasicButton& b) {
        const Vec2 at = CentreOf(b);
        PressAt(at);
        ReleaseAt(at);
    }
    size_t Pressed() const { return recorder->Of("OnButtonPressed").size(); }
};

TEST_F(ButtonTest, EnterTweenEnablesClicksWhenItHasSlidIn) {
    BasicButton* b = MakeButton();
    LogCapture log;
    // Two frames start the slide without finishing it; the assertion below makes sure the first
    // press really comes too early.
    Tick(2);
    ASSERT_FALSE(b->allowClick);
    PressButton(*b);  // while sliding in
    EXPECT_EQ(Pressed(), 0u);
    EXPECT_EQ(log.Count("CLICK"), 1u) << "an ignored press still writes its line";

    Run(0.5f);
    EXPECT_TRUE(b->allowClick);
    ExpectVec2(b->GetNode().localPosition.xy(), {0, 0});
    PressButton(*b);
    PressButton(*b);
    // Neither press uses up allowClick: nothing enables the button again between them, and both
    // count.
    EXPECT_EQ(Pressed(), 2u) << "a button fires once per press for as long as clicks are allowed";
    Tick();
    // An assertion rather than an expectation, because back() on an empty container is undefined.
    ASSERT_FALSE(platform.audio.played.empty());
    EXPECT_EQ(platform.audio.played.back().clip, "short_click");
    EXPECT_FLOAT_EQ(platform.audio.played.back().pitch, 1);
}

// A button takes presses from the frame in which it first reaches its place (its slide
// overshoots a little and settles after that), not only once the slide has ended.
TEST_F(ButtonTest, AButtonTakesPressesFromTheFrameItReachesItsPlace) {
    BasicButton* b = MakeButton();
    const Tween* enter = b->GetTween("enter");
    int arrivedAt = -1, clickableAt = -1, endedAt = -1;
    for (int frame = 0; frame < 60 && endedAt < 0; ++frame) {
        Tick();
        if (arrivedAt < 0 && b->GetNode().localPosition.x >= -1e-4f) arrivedAt = frame;
        if (clickableAt < 0 && b->allowClick) clickableAt = frame;
        if (!enter->activated) endedAt = frame;
    }
    ASSERT_GE(arrivedAt, 0);
    EXPECT_EQ(clickableAt, arrivedAt);
    EXPECT_LT(clickableAt, endedAt) << "before the slide has settled";
}

// The end of the enter tween normally allows clicks. A DisableClick made while the tween runs has
// to outlast that, until EnableClick is called explicitly.
TEST_F(ButtonTest, DisableClickDuringTheEnterTweenLastsPastItsEnd) {
    BasicButton* b = MakeButton();
    Tick(3);
    b->DisableClick();
    Run(0.6f);
    EXPECT_FALSE(b->allowClick);
    PressButton(*b);
    EXPECT_EQ(Pressed(), 0u);
    b->EnableClick();
    PressButton(*b);
    EXPECT_EQ(Pressed(), 1u);
}

TEST_F(ButtonTest, ObjectOnPressedIsSentAsAString) {
    struct Case {
        const char* object;
        const char* expected;
    };
    // The object goes out as a string even when it looks like a number, and an empty one sends the
    // event with no argument at all, not with an empty string.
    for (const Case& c : {Case{"5", "OnButtonPressed(string:5)"}, Case{"", "OnButtonPressed"}}) {
        recorder->Clear();
        BasicButton* b = MakeButton(c.object);
        Run(0.6f);
        PressButton(*b);
        EXPECT_EQ(recorder->Of("OnButtonPressed"), std::vector<std::string>{c.expected});
        // The next round's button would share this one's ID and resting place, so this one goes
        // first.
        scene->Destroy(&b->GetNode());
        Tick();
    }
}

TEST_F(ButtonTest, ButtonsIgnorePressesWhileTheKeyboardShowsButResponderDoNot) {
    BasicButton* b = MakeButton();
    Node* tile = scene->CreateNode("Tile");
    // Three units up, the tile spans y 2.5 to 3.5, clear of the button's -0.5 to 0.5, so each
    // press reaches just one of them.
    tile->localPosition = {0, 3, 0};
    tile->AddComponent<ClickArea>()->size = {1, 1};
    auto* responder = tile->AddComponent<RespondToClick>();
    responder->eventOnPressed = "OnTilePressed";
    Run(0.6f);

    // Opened only after the slide has ended, so the keyboard is the one reason left for the button
    // to refuse.
    platform.keyboard.Open("", 0);
    PressButton(*b);
    TapAt({0, 3});
    EXPECT_EQ(Pressed(), 0u);
    EXPECT_EQ(recorder->Of("OnTilePressed").size(), 1u);

    platform.keyboard.Confirm();
    PressButton(*b);
    EXPECT_EQ(Pressed(), 1u);
}

// A desktop's typing covers nothing, so buttons take presses then; a button marked to take
// presses while typing does so also under a phone's keyboard.
TEST_F(ButtonTest, OnlyAKeyboardDrawnOverTheGameStopsPressesAndSomeButtonsTakeThemAnyway) {
    const struct {
        const char* what;
        bool keyboardOnScreen;
        bool takesPressesWhileTyping;
        size_t pressed;
    } cases[] = {
        {"phone keyboard", true, false, 0},
        {"desktop keyboard", false, false, 1},
        {"phone keyboard, a button that ends the typing", true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->Clear();
        platform.keyboard.onScreen = c.keyboardOnScreen;
        BasicButton* b = MakeButton();
        b->takesPressesWhileTyping = c.takesPressesWhileTyping;
        Run(0.6f);
        platform.keyboard.Open("", 0);
        PressButton(*b);
        EXPECT_EQ(Pressed(), c.pressed);
        platform.keyboard.Confirm();
        scene->Destroy(&b->GetNode());
        Tick();
    }
}

TEST_F(ButtonTest, ResponderFiresOnPressOrOnLiftWhereverTheFingerIs) {
    Node* tile = scene->CreateNode("Tile");
    tile->AddComponent<ClickArea>()->size = {1, 1};
    auto* responder = tile->AddComponent<RespondToClick>();
    responder->eventOnPressed = "OnTilePressed";
    responder->objectOnPressed = "7";
    responder->soundEffectOnClick = "short_click";
    Tick();

    PressAt({0, 0});
    EXPECT_EQ(recorder->Of("OnTilePressed"), std::vector<std::string>{"OnTilePressed(string:7)"});
    ReleaseAt({0, 0});
    EXPECT_EQ(recorder->Of("OnTilePressed").size(), 1u);

    recorder->Clear();
    responder->isMouseUp = true;
    PressAt({0, 0});
    EXPECT_TRUE(recorder->Of("OnTilePressed").empty()) << "not when the finger lands";
    // The tile reaches only 0.5 units from its centre. The lift still counts because the press
    // began on the tile.
    ReleaseAt({2, 2});  // lifted outside the area
    EXPECT_EQ(recorder->Of("OnTilePressed").size(), 1u);

    responder->enabled = false;
    TapAt({0, 0});
    EXPECT_EQ(recorder->Of("OnTilePressed").size(), 1u) << "a disabled responder fires nothing";
}

TEST_F(ButtonTest, RegistryDismissalSwitchesAResponderOff) {
    Node* tile = scene->CreateNode("Tile");
    tile->AddComponent<ClickArea>()->size = {1, 1};
    tile->AddComponent<UIRegistryElement>()->identifier = "tile";
    auto* responder = tile->AddComponent<RespondToClick>();
    responder->eventOnPressed = "OnTilePressed";
    Tick();
    TapAt({0, 0});
    // Shows that the tile answers taps before the dismissal, so the unchanged count afterwards is
    // the dismissal's doing.
    ASSERT_EQ(recorder->Of("OnTilePressed").size(), 1u);

    UIRegistry::instance->Dismiss("tile");
    EXPECT_FALSE(responder->enabled);
    TapAt({0, 0});
    EXPECT_EQ(recorder->Of("OnTilePressed").size(), 1u) << "a dismissed responder fires nothing";
}

TEST_F(ButtonTest, ResponderSizesItsAreaFromTheHolder) {
    Node* tile = scene->CreateNode("Tile");
    auto* area = tile->AddComponent<ClickArea>();
    tile->CreateChild("Box")->AddComponent<GridBoxHolder>()->screenDimsToFit = {0.25f, 0.05f};
    tile->AddComponent<RespondToClick>();
    Tick();
    // The holder sits on a child node, and its share of the 6 × 10 unit safe area becomes the
    // area: 0.25 × 6 = 1.5 and 0.05 × 10 = 0.5.
    ExpectVec2(area->size, {1.5f, 0.5f});
}

TEST_F(ButtonTest, LayoutFitsTheLabelInsideTheInsetAndTheAreaCoversTheBox) {
    BasicButton* b = MakeButton();
    b->screenRelativeDims = {0.75f, 0.1f};
    b->textInsetRelativeToBounds = {0.1f, 0.2f};
    b->anchor = {0.5f, 0};
    Tick();
    // The inset is taken off both sides: 0.75 × (1 - 2 × 0.1) = 0.6 and 0.1 × (1 - 2 × 0.2) =
    // 0.06.
    ExpectVec2(b->fitText->relativeScreenDims, {0.6f, 0.06f});
    // 4.5 × 1 units with the border clamped to 0.5: the box is exactly that size.
    const Vec2 size = b->GetLocalGridBoxHolder()->GetGridBox()->GetSize();
    ExpectVec2(size, {4.5f, 1});
    auto* area = b->GetNode().GetComponent<ClickArea>();
    ExpectVec2(area->size, size);
    // The anchor is a fraction of the box: 0.5 × 4.5 = 2.25 units. The click area and the pulse
    // holder must shift together, or presses would miss the drawn button.
    ExpectVec2(area->offset, {2.25f, 0});
    ExpectVec2(b->pulseHolder->localPosition.xy(), {2.25f, 0});
    EXPECT_FLOAT_EQ(b->scaleHolder->localScale.x, 0.9f);
    // The label shows the text in its colour, inside the box.
    TextDrawable* label = b->textHolder->GetTextDrawable();
    EXPECT_EQ(label->text, "Go");
    const Rect labelBounds = label->WorldBounds();
    const Rect areaBounds = area->WorldBounds();
    EXPECT_GE(labelBounds.x, areaBounds.x);
    EXPECT_LE(labelBounds.x + labelBounds.w, areaBounds.x + areaBounds.w);
    EXPECT_LE(labelBounds.h, areaBounds.h);
    // Fitting again on resize gives the same layout.
    b->OnScreenResize();
    ExpectVec2(area->size, size);
    // The scale must be set afresh on each fit; multiplying it onto the current one would shrink
    // the button with every resize.
    EXPECT_FLOAT_EQ(b->scaleHolder->localScale.x, 0.9f);
}

TEST_F(ButtonTest, ASlimButtonStillTakesAFingertipWhereItsTouchMinimumIsSet) {
    // Drawn 3 × 0.2 units (the touch minimum off), touched over at least 0.8 inch (0.6
    // units) of height: a finger a little above or below the strip still presses it.
    BasicButton* b = MakeButton();
    b->screenRelativeDims = {0.5f, 0.02f};
    b->shouldUseMinimumInches = false;
    b->minimumTouchInches = {0.4f, 0.8f};
    Run(0.6f);
    const Vec2 drawn = b->GetLocalGridBoxHolder()->GetGridBox()->GetSize();
    EXPECT_LT(drawn.y, 0.3f) << "the drawing stays slim";
    auto* area = b->GetNode().GetComponent<ClickArea>();
    ExpectVec2(area->size, {drawn.x, 0.6f});
    const Vec2 centre = CentreOf(*b);
    PressAt({centre.x, centre.y + 0.25f});
    ReleaseAt({centre.x, centre.y + 0.25f});
    EXPECT_EQ(Pressed(), 1u);
    // At a screen's edge the area reaches inward: shifted up, the drawing stays put.
    const Vec2 drawnAt = b->GetLocalGridBoxHolder()->GetNode().WorldPosition().xy();
    b->touchAreaShift = {0, 0.2f};
    Tick();
    EXPECT_NEAR(area->WorldCentre().y, centre.y + 0.2f, 1e-4f);
    ExpectVec2(b->GetLocalGridBoxHolder()->GetNode().WorldPosition().xy(), drawnAt);
    b->touchAreaShift = {};
    // Without it, the area is the drawing.
    b->minimumTouchInches = {};
    Tick();
    ExpectVec2(area->size, drawn);
}

TEST_F(ButtonTest, WrapAroundTextSizesTheBoxFromTheDrawnLabel) {
    // A button without label fitter: the label is drawn as it is, 2 × 0.5 units.
    Node* n = scene->CreateNode("Wrapped");
    Node* box = n->CreateChild("Box");
    box->AddComponent<GridBoxHolder>();
    Node* label = n->CreateChild("Label");
    auto* text = label->AddComponent<TextDrawable>();
    text->fontSize = 50;  // 8 characters of 0.25 units, one line of 0.5 units
    auto* holderBehaviour = label->AddComponent<CustomBehaviour>();
    auto* b = n->AddComponent<BasicButton>();
    b->textHolder = holderBehaviour;
    b->textToShow = "abcdefgh";
    b->wrapAroundText = true;
    b->textInsetRelativeToBounds = {0.1f, 0.1f};
    b->shouldUseMinimumInches = false;
    Tick();
    ExpectVec2(DrawnSize(*label), {2, 0.5f});
    // The reverse of fitting a label into a box: the label is divided by what the insets leave, 2
    // / (1 - 2 × 0.1) = 2.5 and 0.5 / 0.8 = 0.625.
    ExpectVec2(ScreenManager::RelativePosToUnitPos(b->GetLocalGridBoxHolder()->screenDimsToFit), {2.5f, 0.625f});
}

TEST_F(ButtonTest, PulseScalesUpAndBackWithoutCompounding) {
    BasicButton* b = MakeButton();
    Run(0.6f);
    Node& pulse = *b->pulseHolder;
    // The second round catches a pulse that starts from a leftover scale instead of from 1.
    for (int round = 0; round < 2; ++round) {
        b->GetNode().SendMessage("OnPulseTriggered");
        float peak = 1;
        // The scale is sampled every frame because the peak falls in mid-pulse and is gone by the
        // end.
        for (int i = 0; i < 30; ++i) {
            Tick();
            peak = std::max(peak, pulse.localScale.x);
        }
        EXPECT_GT(peak, 1.05f);
        EXPECT_NEAR(pulse.localScale.x, 1, 1e-4f) << "round " << round;
    }
    PressButton(*b);
    EXPECT_FLOAT_EQ(pulse.localScale.x, 1) << "a press does not pulse";
}

TEST_F(ButtonTest, DismissalSlidesTheButtonAwayAndStopsItsClicks) {
    BasicButton* b = MakeButton();
    // The reference turns empty when the node is destroyed, which the raw pointer b cannot show; b
    // must not be used after the leave tween ends.
    Ref<Node> node(&b->GetNode());
    Run(0.6f);
    ASSERT_TRUE(b->allowClick);
    UIRegistry::instance->Dismiss("testButton");
    // Clicks stop and the ID is freed within the Dismiss call itself, before any frame of the
    // leave tween has run.
    EXPECT_FALSE(b->allowClick);
    EXPECT_EQ(UIRegistry::instance->GetElement("testButton"), nullptr);
    Run(0.5f);
    EXPECT_FALSE(node) << "the leave tween removes the button";
}

// A view may change a button after its first frame: text, colours and size take effect in
// the next frame, as do a box holder's template and size and a responder's area.
TEST_F(ButtonTest, FieldsSetAfterTheFirstFrameTakeEffect) {
    BasicButton* b = MakeButton();
    Run(0.6f);
    GridBox* firstBox = b->GetLocalGridBoxHolder()->GetGridBox();
    const Colour red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    b->textToShow = "Stop";
    b->textColour = red;
    b->buttonColour = blue;
    b->screenRelativeDims = {0.6f, 0.12f};
    Tick();
    TextDrawable* label = b->textHolder->GetTextDrawable();
    EXPECT_EQ(label->text, "Stop");
    EXPECT_EQ(label->colour, red);
    GridBox* box = b->GetLocalGridBoxHolder()->GetGridBox();
    EXPECT_EQ(box->cellDrawables.at("mm")->tint, blue);
    // 0.6 × 6 = 3.6 and 0.12 × 10 = 1.2 units.
    ExpectVec2(box->GetSize(), {3.6f, 1.2f});
    ExpectVec2(b->GetNode().GetComponent<ClickArea>()->size, {3.6f, 1.2f});
    // The label refits inside the new size.
    const Vec2 inset = b->textInsetRelativeToBounds;
    ExpectVec2(b->fitText->relativeScreenDims, {0.6f * (1 - 2 * inset.x), 0.12f * (1 - 2 * inset.y)});

    // Another box template: a new box in the same colour and size, the old one gone.
    const Ref<GridBox> old(firstBox);
    b->GetLocalGridBoxHolder()->boxTemplateId = "SecondaryButtonGridBox";
    Tick();
    GridBox* swapped = b->GetLocalGridBoxHolder()->GetGridBox();
    ASSERT_NE(swapped, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(swapped->GetNode().name, "SecondaryButtonGridBox");
    EXPECT_EQ(swapped->cellDrawables.at("mm")->tint, blue);
    ExpectVec2(swapped->GetSize(), {3.6f, 1.2f});

    // A responder follows its holder's size.
    Node* tile = scene->CreateNode("Tile");
    tile->AddComponent<RegisterWithEventManager>();
    auto* area = tile->AddComponent<ClickArea>();
    auto* holder = tile->CreateChild("Box")->AddComponent<GridBoxHolder>();
    holder->screenDimsToFit = {0.25f, 0.05f};
    tile->AddComponent<RespondToClick>();
    Tick();
    // The responder has already sized its area once, to 1.5 × 0.5. The next frame has to bring
    // both the area and the box to 0.5 × 6 = 3 by 0.1 × 10 = 1.
    holder->screenDimsToFit = {0.5f, 0.1f};
    Tick();
    ExpectVec2(area->size, {3, 1});
    ExpectVec2(holder->GetGridBox()->GetSize(), {3, 1});
}

}  // namespace
}  // namespace vexla::testing
