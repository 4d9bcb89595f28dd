// The close-up's pose: two fingers pinch, move and turn the sticker relative to the pose it
// had when the gesture began; the mouse wheel and the right button do the same on a computer.
#include "stickers/views/StickerGalleryItem.h"

#include <gtest/gtest.h>

#include "fixtures/SceneFixture.h"
#include "platform/ClickArea.h"
#include "widgets/RespondToClick.h"

using namespace vexla;
using vexla::testing::ExpectVec2;

namespace {

class SelectionRecorder : public Component {
public:
    int selections = 0;
    VEXLA_MESSAGES(SelectionRecorder, Component,
        {"OnGalleryItemSelected", [](Component& c, const EventArg*) { ++static_cast<SelectionRecorder&>(c).selections; }})
};

// A 1000 × 1000 pixel screen 6 units wide (the camera 6 units tall), the item in the close-up
// at the centre with close-up scale 2.
class CloseUpTest : public vexla::testing::SceneTest {
protected:
    StickerGalleryItem* item = nullptr;
    Node* node = nullptr;
    SelectionRecorder* recorder = nullptr;

    CloseUpTest() : SceneTest({1000, 1000}) {}

    void SetUp() override { Build(); }

    void Build(Rect safeArea = {}) {
        BuildScene();
        // Measured again on the first frame, with this camera and safe area.
        camera->orthographicSize = 3;
        screen->useDEBUG_safeArea = true;
        screen->DEBUG_safeArea = safeArea.w > 0 ? safeArea : Rect{0, 0, 1000, 1000};
        node = Listener("StickerGalleryItem");
        node->AddComponent<ClickArea>()->size = {1, 1};
        auto* responder = node->AddComponent<RespondToClick>();
        responder->eventOnPressed = "OnGalleryItemSelected";
        responder->isMouseUp = true;
        item = node->AddComponent<StickerGalleryItem>();
        item->isShowingInCentre = true;
        item->defaultFullscreenScale = 2;
        node->localScale = {2, 2, 2};
        recorder = Listener("Recorder")->AddComponent<SelectionRecorder>();
        Tick();
    }

    // Two fingers down either side of the centre, `apart` pixels apart; the gesture begins
    // in one frame and takes its start positions in the next.
    void PutTwoFingersDown(Vec2 first, Vec2 second) {
        platform.input.Press(1, first);
        platform.input.Press(2, second);
        Tick(2);
    }
    void MoveFingers(Vec2 first, Vec2 second) {
        platform.input.Move(1, first);
        platform.input.Move(2, second);
        Tick();
    }
    void LiftAll() {
        for (const Touch& t : platform.input.Touches()) platform.input.Release(t.id);
        Tick();
    }
};

TEST_F(CloseUpTest, PinchScalesFromTheGestureStartAndTheNextPinchBuildsOnIt) {
    PutTwoFingersDown({400, 500}, {600, 500});
    EXPECT_TRUE(item->isBeingScaled);
    MoveFingers({350, 500}, {650, 500});  // 200 → 300 px apart
    EXPECT_NEAR(node->localScale.x, 3, 1e-4);
    EXPECT_NEAR(item->fullscreenScaleMultiplier, 1.5f, 1e-4);
    LiftAll();
    EXPECT_FALSE(item->isBeingScaled);
    EXPECT_NEAR(node->localScale.x, 3, 1e-4);

    PutTwoFingersDown({425, 500}, {575, 500});  // 150 → 300 px apart
    MoveFingers({350, 500}, {650, 500});
    EXPECT_NEAR(node->localScale.x, 6, 1e-4);
    EXPECT_NEAR(node->localScale.y, 6, 1e-4);
    EXPECT_NEAR(item->fullscreenScaleMultiplier, 3, 1e-4);
    EXPECT_NEAR(item->GetStartScaleForReturnTween(), 6, 1e-4);
}

TEST_F(CloseUpTest, AQuarterTurnAnticlockwiseIsKeptAsTheNextBase) {
    PutTwoFingersDown({400, 500}, {600, 500});
    MoveFingers({500, 400}, {500, 600});
    EXPECT_NEAR(node->localRotation, 90, 1e-3);
    LiftAll();
    EXPECT_NEAR(item->cachedRotation, 90, 1e-3);

    // A quarter turn clockwise from there brings it back upright; another one leaves 270.
    PutTwoFingersDown({400, 500}, {600, 500});
    MoveFingers({500, 600}, {500, 400});
    EXPECT_NEAR(node->localRotation, 0, 1e-3);
    MoveFingers({600, 500}, {400, 500});
    LiftAll();
    EXPECT_NEAR(item->cachedRotation, 270, 1e-3);  // -90 kept within 0 … 360
}

TEST_F(CloseUpTest, TwoFingersMovingTogetherMoveTheStickerUnderThem) {
    struct Case {
        Rect safeArea;
        Vec2 moved;
        Vec2 expected;
    };
    // 1000 px are 6 units; a notched phone's safe area does not change that.
    const Case cases[] = {
        {{}, {100, 0}, {0.6f, 0}},
        {{0, 0, 1000, 800}, {0, 100}, {0, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.safeArea.h);
        Build(c.safeArea);
        PutTwoFingersDown({400, 500}, {600, 500});
        MoveFingers(Vec2{400, 500} + c.moved, Vec2{600, 500} + c.moved);
        ExpectVec2(node->localPosition.xy(), c.expected);
        EXPECT_NEAR(node->localScale.x, 2, 1e-4);
        LiftAll();
        ExpectVec2(item->cahcedOffset, c.expected);
        // The next gesture starts from there.
        PutTwoFingersDown({400, 500}, {600, 500});
        MoveFingers(Vec2{400, 500} + c.moved, Vec2{600, 500} + c.moved);
        ExpectVec2(node->localPosition.xy(), c.expected * 2);
        LiftAll();
    }
}

TEST_F(CloseUpTest, AFingerLiftedAndPutDownAgainContinuesTheSameGesture) {
    PutTwoFingersDown({400, 500}, {600, 500});
    MoveFingers({350, 500}, {650, 500});
    platform.input.Release(2);
    Tick();
    EXPECT_NEAR(node->localScale.x, 3, 1e-4);  // one finger: the pose stays
    EXPECT_TRUE(item->isBeingScaled);
    // Down again 400 px from the first finger: twice the first start distance.
    platform.input.Press(3, {750, 500});
    Tick();
    EXPECT_NEAR(node->localScale.x, 4, 1e-4);
    ExpectVec2(item->scalingTouchStartPositions[0], {400, 500});
    ExpectVec2(item->scalingTouchStartPositions[1], {600, 500});
}

TEST_F(CloseUpTest, ATapWhileTwoFingersAreDownDoesNothing) {
    PutTwoFingersDown({100, 100}, {900, 100});
    platform.input.Press(3, {500, 500});  // on the sticker
    Tick();
    platform.input.Release(3);
    Tick();
    EXPECT_EQ(recorder->selections, 0);
    LiftAll();
    // With every finger lifted, taps work again.
    platform.input.Press(4, {500, 500});
    Tick();
    platform.input.Release(4);
    Tick();
    EXPECT_EQ(recorder->selections, 1);
}

TEST_F(CloseUpTest, FingersStartingOnOnePixelLeaveTheScaleButStillMoveAndTurn) {
    PutTwoFingersDown({500, 500}, {500, 500});
    MoveFingers({400, 500}, {700, 500});
    EXPECT_NEAR(node->localScale.x, 2, 1e-4);
    ExpectVec2(node->localPosition.xy(), {0.3f, 0});
    EXPECT_NEAR(node->localRotation, 0, 1e-4);
}

TEST_F(CloseUpTest, OutsideTheCloseUpFingersAndWheelLeaveThePoseAlone) {
    item->isShowingInCentre = false;
    platform.input.TurnWheel({500, 500}, {0, 3});
    PutTwoFingersDown({400, 500}, {600, 500});
    MoveFingers({300, 500}, {700, 500});
    EXPECT_NEAR(node->localScale.x, 2, 1e-4);
    EXPECT_TRUE(item->scalingTouches.empty());
}

// ---- On a computer --------------------------------------------------------------------------

TEST_F(CloseUpTest, TheWheelZoomsAndWithAModifierTurns) {
    platform.input.TurnWheel({200, 300}, {0, 2});
    Tick();
    EXPECT_NEAR(node->localScale.x, 2 * 1.1f * 1.1f, 1e-4);
    EXPECT_NEAR(item->fullscreenScaleMultiplier, 1.21f, 1e-4);
    ExpectVec2(node->localPosition.xy(), {0, 0});
    platform.input.TurnWheel({200, 300}, {0, -1});
    platform.input.TurnWheel({200, 300}, {0, -1});  // two in one frame both count
    Tick();
    EXPECT_NEAR(node->localScale.x, 2, 1e-4);

    platform.input.TurnWheel({200, 300}, {0, 1}, /*modifier=*/true);
    Tick();
    EXPECT_NEAR(node->localRotation, 15, 1e-3);
    EXPECT_NEAR(node->localScale.x, 2, 1e-4);
    Tick();
    EXPECT_NEAR(item->cachedRotation, 15, 1e-3);
    platform.input.TurnWheel({200, 300}, {-2, 0}, /*modifier=*/true);  // a sideways scroll turns too
    Tick();
    EXPECT_NEAR(node->localRotation, -15, 1e-3);
}

TEST_F(CloseUpTest, DraggingWithTheRightButtonTurnsAndZoomsAboutTheCentre) {
    // The sticker sits 0.6 units right of the screen's centre: 100 px.
    node->localPosition = {0.6f, 0, 0};
    Tick();
    platform.input.HoldRight({700, 500});  // 100 px right of the sticker's centre
    Tick();
    platform.input.HoldRight({600, 700});  // a quarter turn anticlockwise, twice as far
    Tick();
    EXPECT_NEAR(node->localRotation, 90, 1e-3);
    EXPECT_NEAR(node->localScale.x, 4, 1e-4);
    ExpectVec2(node->localPosition.xy(), {0.6f, 0});
    platform.input.ReleaseRight();
    Tick();
    EXPECT_NEAR(item->cachedRotation, 90, 1e-3);

    // The next drag builds on that pose.
    platform.input.HoldRight({700, 500});
    Tick();
    platform.input.HoldRight({650, 500});
    Tick();
    EXPECT_NEAR(node->localScale.x, 2, 1e-4);
    EXPECT_NEAR(node->localRotation, 90, 1e-3);
}

}  // namespace
