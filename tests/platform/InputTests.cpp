// Camera mapping between pixels and world, and click areas taking touches.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"

namespace vexla::testing {
namespace {

// The fake screen is 540 × 960 pixels; a camera of half-height 5 at the origin shows 10
// units over 960 pixels, so world (x, y) is pixel (270 + 96x, 480 + 96y).
class WithCamera : public EngineTest {
protected:
    // Touches reach click areas through the scene's main camera, so it has to be set before a tap
    // can hit anything. The camera sits at z -10 and looks towards larger z, which makes smaller z
    // nearer.
    WithCamera() {
        cameraNode = scene.CreateNode("camera");
        cameraNode->localPosition = {0, 0, -10};
        camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = 5;
        scene.SetMainCamera(camera);
    }
    // Written out by hand rather than taken from the camera, so an error in the camera's mapping
    // cannot cancel itself out in the tests. It fits while the camera stays at the origin with
    // half-height 5; Pixel(1, 0) is (366, 480).
    static Vec2 Pixel(float x, float y) { return {270 + 96 * x, 480 + 96 * y}; }

    Node* cameraNode;
    Camera* camera;
};

void ExpectNear(Vec2 a, Vec2 b, const char* label, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol) << label;
    EXPECT_NEAR(a.y, b.y, tol) << label;
}

TEST_F(WithCamera, ScreenToWorldAndBack) {
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 1.0f / 96);
    ExpectNear(camera->ScreenToWorld({270, 480}), {0, 0}, "centre");
    // The half-height is given and the half-width follows from the screen's shape: 270 pixels / 96
    // = 2.8125 units.
    ExpectNear(camera->ScreenToWorld({0, 0}), {-2.8125f, -5}, "bottom-left");
    ExpectNear(camera->ScreenToWorld({540, 960}), {2.8125f, 5}, "top-right");
    const Rect view = camera->WorldView();
    EXPECT_NEAR(view.x, -2.8125f, 1e-4f);
    EXPECT_NEAR(view.y, -5, 1e-4f);
    EXPECT_NEAR(view.w, 5.625f, 1e-4f);
    EXPECT_NEAR(view.h, 10, 1e-4f);

    // The view follows the camera node and its size.
    cameraNode->localPosition = {2, 3, -10};
    camera->orthographicSize = 10;
    ExpectNear(camera->ScreenToWorld({270, 480}), {2, 3}, "moved centre");
    // Half-height 10 shows 20 units over 960 pixels, so a unit is now 48 pixels, and 48 pixels
    // right of the centre is x = 2 + 1.
    ExpectNear(camera->ScreenToWorld({270 + 48, 480}), {3, 3}, "bigger view");
    // The point at x = -7.5 lies outside the view, which starts at 2 - 5.625 = -3.625, so the
    // mapping must not clamp to the screen.
    for (Vec2 world : {Vec2{0, 0}, Vec2{-7.5f, 12}, Vec2{2.25f, 3.5f}})
        ExpectNear(camera->ScreenToWorld(camera->WorldToScreen(world)), world, "round trip");

    // A screen with no height maps nothing rather than dividing by zero.
    platform.screen.pixelSize = {0, 0};
    EXPECT_EQ(camera->UnitsPerPixel(), 0);
    ExpectNear(camera->WorldToScreen({1, 1}), {0, 0}, "no screen");
}

// A click area that counts presses and releases.
struct Counted {
    ClickArea* area = nullptr;
    int presses = 0;
    // One entry per release, in order: true if the finger was inside the area when it lifted.
    std::vector<bool> releases;
};

class ClickAreas : public WithCamera {
protected:
    // Each handler keeps the raw pointer c. The counters are therefore allocated one by one and
    // owned by the list, so their addresses stay put when the list grows. A counter must outlive
    // the calls its area can still make.
    Counted* MakeArea(const std::string& name, Vec3 position, Vec2 size = {1, 1}, Vec2 offset = {0, 0}) {
        auto owned = std::make_unique<Counted>();
        Counted* c = owned.get();
        Node* n = scene.CreateNode(name);
        n->localPosition = position;
        c->area = n->AddComponent<ClickArea>();
        c->area->size = size;
        c->area->offset = offset;
        c->area->onPress = [c] { ++c->presses; };
        c->area->onRelease = [c](bool inside) { c->releases.push_back(inside); };
        counted.push_back(std::move(owned));
        return c;
    }
    // Press and release are queued before the single tick, so one tick has to handle both, in that
    // order.
    void Tap(Vec2 pixel, int id = 0) {
        platform.input.Press(id, pixel);
        platform.input.Release(id);
        Ticks(1);
    }
    std::vector<std::unique_ptr<Counted>> counted;
};

TEST_F(ClickAreas, PressGoesToTheFrontmostAreaUnderTheTouch) {
    // Created in both orders, so the winner is chosen by z and not by creation order.
    for (bool frontFirst : {true, false}) {
        // Frees the counters of the previous pass. That is possible because their areas were
        // destroyed and freed at the end of that pass.
        counted.clear();
        Counted* front = nullptr;
        Counted* back = nullptr;
        if (frontFirst) {
            front = MakeArea("front", {0, 0, -1});
            back = MakeArea("back", {0, 0, 3});
        } else {
            back = MakeArea("back", {0, 0, 3});
            front = MakeArea("front", {0, 0, -1});
        }
        Ticks(1);
        Tap(Pixel(0.2f, 0.2f));
        EXPECT_EQ(front->presses, 1) << frontFirst;
        EXPECT_EQ(back->presses, 0) << frontFirst;
        EXPECT_EQ(front->releases, std::vector<bool>{true}) << frontFirst;
        // Without this the first pair would still lie under the next pass's tap and call into
        // counters that are gone.
        scene.Destroy(&front->area->GetNode());
        scene.Destroy(&back->area->GetNode());
        Ticks(1);
    }
}

TEST_F(ClickAreas, WorldZOfTheParentChainDecides) {
    Counted* a = MakeArea("a", {0, 0, 0});
    Counted* b = MakeArea("b", {0, 0, 1});
    Node* holder = scene.CreateNode("holder");
    holder->localPosition = {0, 0, -5};
    b->area->GetNode().SetParent(holder);  // b is now at world z -4, in front of a
    Ticks(1);
    // Comparing local z would pick a, at 0 against 1. World z puts b at 1 - 5 = -4, so b takes the
    // press.
    Tap(Pixel(0, 0));
    EXPECT_EQ(a->presses, 0);
    EXPECT_EQ(b->presses, 1);
}

TEST_F(ClickAreas, SizeOffsetAndScaleShapeTheArea) {
    // 2 × 1 area offset by (1, 0): it spans x 0..2, y -0.5..0.5 around its node.
    Counted* c = MakeArea("a", {0, 0, 0}, {2, 1}, {1, 0});
    Ticks(1);
    // Hides the fixture's Probe component inside this test.
    struct Probe {
        Vec2 world;
        bool hit;
    };
    for (Probe p : {Probe{{0.1f, 0}, true}, Probe{{1.9f, 0.4f}, true}, Probe{{-0.1f, 0}, false},
                    Probe{{2.1f, 0}, false}, Probe{{1, 0.6f}, false}, Probe{{1, -0.6f}, false}}) {
        // The count runs on over all the taps, so each one is judged by the difference it makes.
        const int before = c->presses;
        Tap(Pixel(p.world.x, p.world.y));
        EXPECT_EQ(c->presses - before, p.hit ? 1 : 0) << p.world.x << "," << p.world.y;
    }
    EXPECT_TRUE(c->area->Contains({1, 0}));

    // Scaled by 2 around its node: x 0..4, y -1..1.
    c->area->GetNode().localScale = {2, 2, 1};
    // Contains follows the node's current transform without a tick in between. The offset is
    // scaled along with the size: the centre moves from x = 1 to 2 and the width grows from 2 to
    // 4.
    EXPECT_TRUE(c->area->Contains({3.9f, 0.9f}));
    EXPECT_FALSE(c->area->Contains({4.1f, 0}));
    const Rect bounds = c->area->WorldBounds();
    EXPECT_NEAR(bounds.x, 0, 1e-4f);
    EXPECT_NEAR(bounds.y, -1, 1e-4f);
    EXPECT_NEAR(bounds.w, 4, 1e-4f);
    EXPECT_NEAR(bounds.h, 2, 1e-4f);
    EXPECT_NEAR(c->area->WorldCentre().x, 2, 1e-4f);

    // Rotated a quarter turn: the long side now runs up the y axis.
    c->area->GetNode().localScale = {1, 1, 1};
    c->area->GetNode().localRotation = 90;
    // The offset turns with the node, from (1, 0) to (0, 1), so the area now spans x -0.5..0.5 and
    // y 0..2.
    EXPECT_TRUE(c->area->Contains({0, 1.9f}));
    EXPECT_FALSE(c->area->Contains({1.5f, 0}));
}

TEST_F(ClickAreas, AreaScaledToNothingTakesNoTouch) {
    // A button that grows from scale 0 must not catch touches anywhere while it is 0.
    Counted* grown = MakeArea("grown", {0, 0, -1});
    Counted* behind = MakeArea("behind", {2, 2, 0});
    grown->area->GetNode().localScale = {0, 0, 1};
    Ticks(1);
    // The collapsed area is nearer than the one behind, so it would win this tap if it matched
    // points away from its node. The second tap tries the node's own position.
    Tap(Pixel(2, 2));
    Tap(Pixel(0, 0));
    EXPECT_EQ(grown->presses, 0);
    EXPECT_EQ(behind->presses, 1);
}

TEST_F(ClickAreas, DisabledInactiveOrDestroyedAreasAreNotPressed) {
    Counted* behind = MakeArea("behind", {0, 0, 5});
    Counted* disabled = MakeArea("disabled", {0, 0, -1});
    Counted* inactive = MakeArea("inactive", {0, 0, -2});
    Counted* destroyed = MakeArea("destroyed", {0, 0, -3});
    Ticks(1);
    // These changes come after the first tick and before the tap, so the areas must be checked
    // when the press is handled. The one behind is the farthest and gets the press only if all
    // three in front are passed over.
    disabled->area->enabled = false;
    inactive->area->GetNode().SetActive(false);
    scene.Destroy(&destroyed->area->GetNode());
    Tap(Pixel(0, 0));
    EXPECT_EQ(behind->presses, 1);
    EXPECT_EQ(disabled->presses, 0);
    EXPECT_EQ(inactive->presses, 0);
}

TEST_F(ClickAreas, ReleaseGoesToTheAreaThatTookThePressWhereverTheFingerIs) {
    Counted* left = MakeArea("left", {-1, 0, 0});
    Counted* right = MakeArea("right", {1, 0, 0});
    Ticks(1);

    platform.input.Press(3, Pixel(-1, 0));
    Ticks(1);
    EXPECT_EQ(left->presses, 1);
    // The scene remembers the pressed area by touch id from press to release, across ticks.
    EXPECT_EQ(scene.PressedArea(3), left->area);
    platform.input.Move(3, Pixel(1, 0));  // over the other area
    Ticks(1);
    platform.input.Release(3);
    Ticks(1);
    // The release goes to the left area with false, because the finger was over the right one when
    // it lifted.
    EXPECT_EQ(left->releases, std::vector<bool>{false});
    EXPECT_EQ(right->presses, 0);
    EXPECT_TRUE(right->releases.empty());
    EXPECT_EQ(scene.PressedArea(3), nullptr);

    // Slid off and back on: released inside.
    platform.input.Press(3, Pixel(-1, 0));
    platform.input.Move(3, Pixel(1, 0));
    // Inside again: the left area spans x -1.5..-0.5 and y -0.5..0.5. All four events are handled
    // in one tick, and the last position decides.
    platform.input.Move(3, Pixel(-1.2f, 0.3f));
    platform.input.Release(3);
    Ticks(1);
    EXPECT_EQ(left->releases, (std::vector<bool>{false, true}));
}

TEST_F(ClickAreas, TwoFingersPressTwoAreas) {
    Counted* left = MakeArea("left", {-1, 0, 0});
    Counted* right = MakeArea("right", {1, 0, 0});
    Ticks(1);
    platform.input.Press(1, Pixel(-1, 0));
    platform.input.Press(2, Pixel(1, 0));
    Ticks(1);
    // Lifted in a different order from the presses, so a release has to be matched by its id and
    // not by age.
    platform.input.Release(2);
    Ticks(1);
    EXPECT_EQ(right->releases, std::vector<bool>{true});
    EXPECT_TRUE(left->releases.empty());
    platform.input.Release(1);
    Ticks(1);
    EXPECT_EQ(left->releases, std::vector<bool>{true});
}

TEST_F(ClickAreas, AreaDestroyedBeforeTheReleaseIsForgotten) {
    Counted* c = MakeArea("a", {0, 0, 0});
    Ticks(1);
    platform.input.Press(0, Pixel(0, 0));
    Ticks(1);
    EXPECT_EQ(c->presses, 1);
    scene.Destroy(&c->area->GetNode());
    Ticks(1);  // freed
    // The area's memory is gone by now. The scene must have dropped its record of the press, or
    // this release would call into a freed component.
    platform.input.Release(0);
    Ticks(1);
    EXPECT_TRUE(c->releases.empty());
    EXPECT_EQ(scene.PressedArea(0), nullptr);
}

TEST_F(ClickAreas, PressHandlerMayDestroyItsOwnArea) {
    Counted* c = MakeArea("a", {0, 0, 0});
    Ticks(1);
    // Replaces the handler from MakeArea, so it has to do the counting itself. Destroying the node
    // only marks it until the tick ends, which keeps the running handler and its captures alive.
    c->area->onPress = [this, c] {
        ++c->presses;
        scene.Destroy(&c->area->GetNode());
    };
    Tap(Pixel(0, 0));  // press and release in the same tick
    EXPECT_EQ(c->presses, 1);
    // The release follows in the same tick, but a destroyed area no longer gets its handler
    // called.
    EXPECT_TRUE(c->releases.empty());
}

TEST_F(ClickAreas, NothingIsPressedWithoutACameraOrOutsideEveryArea) {
    Counted* c = MakeArea("a", {0, 0, 0});
    Ticks(1);
    Tap(Pixel(2, 2));
    EXPECT_EQ(c->presses, 0);
    scene.SetMainCamera(nullptr);
    // This pixel would hit the area, so the missing camera is the one reason for no press.
    Tap(Pixel(0, 0));
    EXPECT_EQ(c->presses, 0);
}

}  // namespace
}  // namespace vexla::testing
