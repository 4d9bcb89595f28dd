// The draw list: what the camera sees, in drawing order, and its signature.
#include <gtest/gtest.h>
#include <limits>
#include <cmath>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/Drawables.h"

namespace vexla::testing {
namespace {

// A 540 × 960 screen through a camera 10 units tall: the view is 5.625 × 10 units around
// the origin.
class DrawListTest : public EngineTest {
protected:
    // Belongs to the node made in the constructor, so the tests only borrow it. They move it or
    // recolour its background to change what is seen.
    Camera* camera = nullptr;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(Texture{"box.png", 100, 100, nullptr});

    DrawListTest() {
        // 960 pixels over 10 units gives 96 pixels a unit, and 540 / 96 = 5.625 units across. The
        // pixel and edge numbers in the tests below rest on this.
        platform.screen.pixelSize = {540, 960};
        Node* cam = scene.CreateNode("Camera");
        cam->localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        scene.SetMainCamera(camera);
    }

    // A 1 × 1 unit sprite.
    SpriteDrawable* Sprite(const std::string& name, Vec3 position, Node* parent = nullptr) {
        Node* n = scene.CreateNode(name, parent);
        // The position is local: with a parent, the parent's own position is added to it to give
        // the place in the world.
        n->localPosition = position;
        auto* s = n->AddComponent<SpriteDrawable>();
        s->sprite = MakeSprite(texture);
        return s;
    }
    TextDrawable* Text(const std::string& name, const std::string& text, Vec3 position) {
        Node* n = scene.CreateNode(name);
        n->localPosition = position;
        auto* t = n->AddComponent<TextDrawable>();
        t->text = text;
        return t;
    }
    // The drawn items by node name, in drawing order.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        // An item holds a sprite or a text, with the sprite pointer null for a text. The list is
        // built afresh on each call, so changes made since the last one show without a tick.
        for (const DrawItem& item : DrawList::Build(scene).items)
            names.push_back(item.sprite ? item.sprite->GetNode().name : item.text->GetNode().name);
        return names;
    }
};

TEST_F(DrawListTest, LargerZIsDrawnFirstAndEqualZKeepsTreeOrder) {
    Sprite("back", {0, 0, 5});
    SpriteDrawable* parent = Sprite("parent", {0, 0, 1});
    Sprite("child", {0, 0, -1}, &parent->GetNode());  // world z 0
    Text("label", "7 x 8", {0, 0, 1});
    Sprite("front", {0, 0, -3});
    Sprite("alsoZero", {0, 0, 0});
    // Two ties are settled by the tree. At z 1 "parent" was created before "label"; at z 0 "child"
    // (1 - 1) comes before "alsoZero", because its parent's branch stands earlier.
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "parent", "label", "child", "alsoZero", "front"}));

    const DrawList list = DrawList::Build(scene);
    EXPECT_EQ(list.camera, camera);
    // Item 3 is "child", whose local z is -1, so a list that carried local positions would fail
    // here.
    EXPECT_EQ(list.items[3].position, (Vec3{0, 0, 0})) << "world transform of the child";
}

TEST_F(DrawListTest, WhatDrawsNothingIsLeftOut) {
    Sprite("shown", {0, 0, 0});
    Sprite("hidden", {0, 0, 0})->visible = false;
    Sprite("clear", {0, 0, 0})->tint.a = 0;
    Sprite("noTexture", {0, 0, 0})->sprite.reset();
    Text("empty", "", {0, 0, 0});
    Text("transparent", "abc", {0, 0, 0})->colour.a = 0;
    SpriteDrawable* off = Sprite("inactiveParent", {0, 0, 0});
    Sprite("underInactive", {0, 0, 0}, &off->GetNode());
    // Switching off the parent must take the child with it, although the child's own node stays
    // active.
    off->GetNode().SetActive(false);
    SpriteDrawable* gone = Sprite("destroyed", {0, 0, 0});
    // No tick runs between this and the build below, so a destroyed node has to be gone from the
    // list at once.
    scene.Destroy(&gone->GetNode());
    EXPECT_EQ(Order(), std::vector<std::string>{"shown"});
}

TEST_F(DrawListTest, OnlyWhatLiesWellOutsideTheViewIsCulled) {
    struct Case {
        const char* name;
        Vec3 position;
        float rotation;
        bool drawn;
    };
    // Sprites reach 0.5 from their centre. The one at x = 3 starts at 2.5, inside the view; the
    // one at y = 5.8 starts at 5.3, 0.3 above the top edge at 5. Turned 45 degrees, the half width
    // grows to about 0.707, so the one at x = 3.6 starts near 2.89.
    const Case cases[] = {
        {"centre", {0, 0, 0}, 0, true},
        {"overTheRightEdge", {3, 0, 0}, 0, true},            // the view ends at x = 2.8125
        {"justBeyondTheTop", {0, 5.8f, 0}, 0, true},         // within the safety margin
        {"farRight", {10, 0, 0}, 0, false},
        {"farBelow", {0, -8, 0}, 0, false},
        {"turnedIntoView", {3.6f, 0, 0}, 45, true},           // its corner reaches in
        {"farLeftTurned", {-9, 3, 0}, 30, false},
    };
    // All have z 0, so they are drawn in creation order and the expected names can be gathered in
    // table order.
    for (const Case& c : cases) Sprite(c.name, c.position)->GetNode().localRotation = c.rotation;
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.drawn) expected.push_back(c.name);
    EXPECT_EQ(Order(), expected);

    // The view moves with the camera.
    camera->GetNode().localPosition.x = 10;
    // The view now spans 7.1875 to 12.8125 across, which holds only the sprite at x = 10.
    EXPECT_EQ(Order(), std::vector<std::string>{"farRight"});
}

// Nothing whose place is not a number reaches the renderer (a lift of 3e38 once put every
// view at NaN, and the software renderer overflowed on it); the rest is drawn, and a line
// says it once.
TEST_F(DrawListTest, WhatHasNoNumberForItsPlaceIsNotDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Sprite("sound", {0, 0, 0});
    Sprite("nanPosition", {nan, 0, 0});
    Node* lifted = scene.CreateNode("liftedTooFar");
    lifted->localPosition = {0, 3e38f, 0};
    lifted->localScale = {1e30f, 1e30f, 1};  // its children's world positions overflow
    // 1e10 times the parent's scale of 1e30 is 1e40, past the largest float (about 3.4e38), so the
    // world y becomes infinite though each local value is finite.
    Sprite("child", {0, 1e10f, 0}, lifted);
    Sprite("infiniteScale", {1, 0, 0})->GetNode().localScale = {inf, 1, 1};
    Sprite("nanTurn", {-1, 0, 0})->GetNode().localRotation = nan;
    Text("nanText", "7 × 8", {nan, nan, 0});
    LogCapture log;
    EXPECT_EQ(Order(), std::vector<std::string>{"sound"});
    // A second build with the same bad nodes gives the log line a chance to repeat.
    EXPECT_EQ(Order(), std::vector<std::string>{"sound"});
    for (const DrawItem& item : DrawList::Build(scene).items) {
        EXPECT_TRUE(std::isfinite(item.position.x) && std::isfinite(item.position.y));
        EXPECT_TRUE(std::isfinite(item.scale.x) && std::isfinite(item.rotation));
    }
    // At most one, so zero passes too, as when an earlier build in the same run has already said
    // it.
    EXPECT_LE(log.Count("that is not a number: not drawn"), 1u) << "said once a run";
}

TEST_F(DrawListTest, WithoutACameraNothingIsDrawnButTheBackground) {
    Sprite("shown", {0, 0, 0});
    scene.SetMainCamera(nullptr);
    const DrawList list = DrawList::Build(scene);
    EXPECT_EQ(list.camera, nullptr);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.background, Colour::Black());
}

TEST_F(DrawListTest, TheSignatureChangesExactlyWhenTheFrameWould) {
    SpriteDrawable* box = Sprite("box", {0, 0, 0});
    TextDrawable* label = Text("label", "7 x 8", {0, 1, -1});
    SpriteDrawable* far = Sprite("far", {20, 0, 0});
    const uint64_t first = DrawList::Build(scene).Signature();
    EXPECT_EQ(DrawList::Build(scene).Signature(), first) << "nothing changed";

    // Changes that nobody can see keep it.
    far->GetNode().localPosition.x = 30;
    // "far" lies outside the view both at x = 20 and at 30, so neither its place nor its tint may
    // count.
    far->tint = {1, 0, 0, 1};
    // The box is changed and put back before the next build: the signature depends on the present
    // state, not on the changes that led to it.
    box->visible = false;
    box->tint = {0, 1, 0, 1};
    box->visible = true;
    box->tint = Colour::White();
    EXPECT_EQ(DrawList::Build(scene).Signature(), first);

    // Each visible change gives another one.
    const std::function<void()> changes[] = {
        [&] { box->GetNode().localPosition.x += 0.01f; },
        [&] { box->GetNode().localScale.y = 2; },
        [&] { box->GetNode().localRotation = 10; },
        [&] { box->tint.a = 0.5f; },
        [&] { box->sprite = MakeSprite(texture, Rect{0, 0, 50, 50}); },
        [&] { label->text = "7 x 9"; },
        [&] { label->colour = {0, 0, 0, 1}; },
        [&] { label->fontSize = 60; },
        [&] { camera->GetNode().localPosition.y = 1; },
        [&] { camera->backgroundColour = {1, 1, 1, 1}; },
        [&] { platform.screen.pixelSize = {960, 540}; },
    };
    // The changes pile up, so each signature is compared with the one just before it, not with the
    // first. The opening shift of 0.01 units is 0.96 pixels, enough to move the box's edges to the
    // next pixel.
    uint64_t previous = first;
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        const uint64_t now = DrawList::Build(scene).Signature();
        EXPECT_NE(now, previous) << "change " << i;
        previous = now;
    }
}

TEST_F(DrawListTest, SpritesCountByTheWholePixelsTheyCover) {
    // 96 pixels a unit: the 1 x 1 sprite covers pixels 222..318 across.
    SpriteDrawable* box = Sprite("box", {0, 0, 0});
    const uint64_t first = DrawList::Build(scene).Signature();
    const uint64_t firstExact = DrawList::Build(scene).ExactSignature();
    // With the scale below, the edges go from 222 and 318 to 222.1 and 318.3, which still round to
    // the same pixels.
    box->GetNode().localPosition.x = 0.2f / 96;  // a fifth of a pixel
    box->GetNode().localScale.x = 1 + 0.2f / 96;
    EXPECT_EQ(DrawList::Build(scene).Signature(), first) << "no edge moved to another pixel";
    EXPECT_NE(DrawList::Build(scene).ExactSignature(), firstExact) << "but it moved: the exact signature tells";
    // The scale is still slightly enlarged, so the edges are at 222.6 and 318.8 and round to 223
    // and 319.
    box->GetNode().localPosition.x = 0.7f / 96;
    EXPECT_NE(DrawList::Build(scene).Signature(), first) << "both edges moved a pixel";

    // Turned, its rim is 48 pixels out: a step is about 1.2 degrees.
    box->GetNode().localPosition.x = 0;
    // Back to the plain size, so that the rim is exactly 48 pixels out. One pixel along it is 1/48
    // radian, about 1.19 degrees.
    box->GetNode().localScale.x = 1;
    box->GetNode().localRotation = 30;
    const uint64_t turned = DrawList::Build(scene).Signature();
    box->GetNode().localRotation = 30.1f;
    EXPECT_EQ(DrawList::Build(scene).Signature(), turned) << "the rim moved a tenth of a pixel";
    // 1.5 degrees moves the rim about 1.26 pixels, more than a whole step, so the turn lands on
    // another step wherever the steps begin.
    box->GetNode().localRotation = 31.5f;
    EXPECT_NE(DrawList::Build(scene).Signature(), turned) << "the rim moved over a pixel";
}

}  // namespace
}  // namespace vexla::testing
