// Easing curves, sprites and texts with their drawn bounds.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Curve.h"
#include "platform/Drawables.h"
#include "platform/Log.h"

namespace vexla::testing {
namespace {

// The default curve is 3t² - 2t³ with time held to 0..1. The table pins hand-worked values, e.g. t
// = 0.2 gives 0.12 - 0.016 = 0.104, and the loop then compares against the formula itself.
TEST(CurveTest, DefaultIsSmoothStep) {
    const Curve c;
    const std::pair<float, float> expected[] = {
        {0.0f, 0.0f}, {0.2f, 0.104f}, {0.4f, 0.352f}, {0.5f, 0.5f}, {0.6f, 0.648f}, {0.8f, 0.896f}, {1.0f, 1.0f}};
    for (auto [t, v] : expected) EXPECT_NEAR(c.Evaluate(t), v, 1e-3f) << "t=" << t;
    // Stepping t by 0.05 gathers rounding error, but both sides use the same t, so the tight
    // tolerance still holds.
    for (float t = 0; t <= 1.0f; t += 0.05f) EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-5f) << "t=" << t;
    // Held outside 0..1.
    EXPECT_FLOAT_EQ(c.Evaluate(-0.5f), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 1);
    EXPECT_NEAR(Curve::EaseInOut().Evaluate(0.3f), c.Evaluate(0.3f), 1e-6f);
}

TEST(CurveTest, LinearIsTheIdentityOnZeroToOne) {
    const Curve c = Curve::Linear();
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f}) EXPECT_NEAR(c.Evaluate(t), t, 1e-5f) << "t=" << t;
    // Past the ends the line stops following t and holds the end values, so 2 gives 1 and -1 gives
    // 0.
    EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
}

TEST(CurveTest, ThroughPassesThroughItsPointsAndHoldsTheEnds) {
    // An overshoot, as a "pop" scale curve has.
    const std::vector<std::pair<float, float>> points = {{0, 0}, {0.3f, 1.2f}, {0.7f, 0.9f}, {1, 1}};
    const Curve c = Curve::Through(points);
    // The key at 1.2 must come back unclamped: the curve limits the time to its range, not the
    // value.
    for (auto [t, v] : points) EXPECT_NEAR(c.Evaluate(t), v, 1e-5f) << "t=" << t;
    EXPECT_FLOAT_EQ(c.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(4), 1);
    // Between points it stays continuous: no jump across a key.
    EXPECT_NEAR(c.Evaluate(0.3f - 1e-4f), c.Evaluate(0.3f + 1e-4f), 1e-3f);

    // Points over another time range, given out of order.
    const Curve d = Curve::Through({{2, 5}, {0.5f, -1}, {1, 3}});
    // Sorted by time the keys are (0.5, -1), (1, 3), (2, 5). The held ends below must therefore
    // come from the earliest and latest times, not from the first and last points in the list.
    EXPECT_NEAR(d.Evaluate(0.5f), -1, 1e-5f);
    EXPECT_NEAR(d.Evaluate(1), 3, 1e-5f);
    EXPECT_NEAR(d.Evaluate(2), 5, 1e-5f);
    EXPECT_FLOAT_EQ(d.Evaluate(0), -1);
    EXPECT_FLOAT_EQ(d.Evaluate(9), 5);

    // One point makes a constant curve, and no points make a curve that is 0, so neither case
    // needs a check by the caller.
    EXPECT_FLOAT_EQ(Curve::Through({{0.5f, 7}}).Evaluate(0.1f), 7);
    EXPECT_FLOAT_EQ(Curve::Through({}).Evaluate(0.5f), 0);
}

class Drawables : public EngineTest {
protected:
    // The texture is filled in by hand and nothing is loaded. Bounds depend on its width and
    // height, so no pixel data is needed.
    std::shared_ptr<Texture> MakeTexture(int w, int h) {
        auto t = std::make_shared<Texture>();
        t->path = "test.png";
        t->width = w;
        t->height = h;
        return t;
    }
    static void ExpectRect(Rect actual, Rect expected, const std::string& label) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
        EXPECT_NEAR(actual.w, expected.w, 1e-4f) << label;
        EXPECT_NEAR(actual.h, expected.h, 1e-4f) << label;
    }
};

TEST_F(Drawables, SpriteWorldBoundsFollowPivotPositionScaleAndRotation) {
    struct Case {
        const char* label;
        Vec2 pivot;
        Vec3 position, scale;
        float rotation;
        Rect expected;
    };
    // 200 × 100 pixels at 100 pixels per unit: 2 × 1 units.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 0, {-1, -0.5f, 2, 1}},
        {"bottom-left pivot", {0, 0}, {3, 4, 0}, {1, 1, 1}, 0, {3, 4, 2, 1}},
        {"top-right pivot, scaled", {1, 1}, {0, 0, 0}, {2, 3, 1}, 0, {-4, -3, 4, 3}},
        {"quarter pivot, scaled", {0.25f, 0}, {3, 4, 0}, {2, 2, 1}, 0, {2, 4, 4, 2}},
        {"rotated a quarter turn", {0.5f, 0.5f}, {1, 1, 0}, {1, 1, 1}, 90, {0.5f, 0, 1, 2}},
    };
    // The quarter pivot case worked through: 2 × 1 units scaled by 2 are 4 × 2, and a pivot of
    // 0.25 puts the left edge 1 unit left of x = 3, hence {2, 4, 4, 2}. The quarter turn swaps the
    // sides to 1 × 2 around (1, 1), so x starts at 0.5 and y at 0.
    for (const auto& c : cases) {
        Node* n = scene.CreateNode(c.label);
        n->localPosition = c.position;
        n->localScale = c.scale;
        n->localRotation = c.rotation;
        auto* d = n->AddComponent<SpriteDrawable>();
        d->sprite = MakeSprite(MakeTexture(200, 100), 100, c.pivot);
        // No tick has run since the node was set up, so the bounds have to be worked out from the
        // transform as it is now.
        ExpectRect(d->WorldBounds(), c.expected, c.label);
    }
}

TEST_F(Drawables, SpriteUnderAScaledParentAndWithoutPicture) {
    Node* parent = scene.CreateNode("parent");
    parent->localPosition = {10, 0, 0};
    parent->localScale = {0.5f, 0.5f, 1};
    Node* n = scene.CreateNode("n", parent);
    n->localPosition = {2, 2, 0};
    auto* d = n->AddComponent<SpriteDrawable>();
    d->sprite = MakeSprite(MakeTexture(400, 400), 100);
    ExpectRect(d->LocalBounds(), {-2, -2, 4, 4}, "local");
    // 400 pixels are 4 units, halved by the parent to 2. The child's offset is halved too, so its
    // centre is (10 + 1, 0 + 1) = (11, 1) and the corner lies at (10, 0).
    ExpectRect(d->WorldBounds(), {10, 0, 2, 2}, "world");

    d->sprite = nullptr;  // no picture: an empty rectangle at the node
    ExpectRect(d->LocalBounds(), {0, 0, 0, 0}, "empty local");
    ExpectRect(d->WorldBounds(), {11, 1, 0, 0}, "empty world");
}

TEST_F(Drawables, MakeSpriteFromARectangleOfATexture) {
    auto tex = MakeTexture(512, 256);
    auto s = MakeSprite(tex, Rect{100, 50, 64, 32}, 32, {0, 1});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->texture, tex);  // shared, not copied
    EXPECT_EQ(s->rect, (Rect{100, 50, 64, 32}));
    EXPECT_EQ(s->UnitSize(), (Vec2{2, 1}));
    // At 32 pixels per unit the rectangle is 2 × 1 units. The pivot (0, 1) is its top-left corner,
    // so the bottom-left corner lies 1 unit below the node.
    EXPECT_EQ(s->UnitOrigin(), (Vec2{0, -1}));
    EXPECT_EQ(s->pivot, (Vec2{0, 1}));

    auto whole = MakeSprite(tex);
    EXPECT_EQ(whole->rect, (Rect{0, 0, 512, 256}));
    // Without a rectangle the sprite covers the whole texture at the default 100 pixels per unit.
    EXPECT_EQ(whole->UnitSize(), (Vec2{5.12f, 2.56f}));

    // A non-positive density falls back to 100 rather than dividing by zero.
    EXPECT_EQ(MakeSprite(tex, Rect{0, 0, 50, 50}, 0)->UnitSize(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(MakeSprite(nullptr, Rect{0, 0, 1, 1}), nullptr);
}

TEST_F(Drawables, LoadSpriteByPathOrNothingWithAnError) {
    // The fake resources know a texture by its registered size, so this entry must exist before
    // the load.
    platform.resources.textureSizes["sprites/star.png"] = {300, 150};
    auto s = LoadSprite("sprites/star.png", 150);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->UnitSize(), (Vec2{2, 1}));
    EXPECT_EQ(s->texture->path, "sprites/star.png");

    LogCapture log;
    EXPECT_EQ(LoadSprite("sprites/missing.png"), nullptr);
    // The message has to name the path, since the null result alone does not tell which picture
    // was missing.
    EXPECT_TRUE(log.Contains("sprites/missing.png"));
}

TEST_F(Drawables, TextBoundsFromFixedWidthMetrics) {
    // Fake metrics: each character 0.5 × font size wide, each line 1 × font size tall;
    // 100 pixels are one unit.
    struct Case {
        const char* label;
        std::string text;
        float fontSize;
        TextAlignment alignment;
        Rect local;
    };
    // Alignment moves x, while y stays centred on the node. For "ab\nabcdef" at size 40 a
    // character is 20 pixels, so the longer line is 6 × 20 = 120 pixels or 1.2 units, and two
    // lines are 80 pixels or 0.8. The multiplication sign takes two bytes in UTF-8 but must count
    // once: 5 characters × 50 pixels = 2.5 units, where counting bytes would give 3.
    const std::vector<Case> cases = {
        {"one line", "abcd", 50, TextAlignment::Centre, {-0.5f, -0.25f, 1, 0.5f}},
        {"left aligned", "abcd", 50, TextAlignment::Left, {0, -0.25f, 1, 0.5f}},
        {"right aligned", "abcd", 50, TextAlignment::Right, {-1, -0.25f, 1, 0.5f}},
        {"two lines, widest counts", "ab\nabcdef", 40, TextAlignment::Centre, {-0.6f, -0.4f, 1.2f, 0.8f}},
        {"no wrap at spaces", "seven times eight", 20, TextAlignment::Centre, {-0.85f, -0.1f, 1.7f, 0.2f}},
        {"multiplication sign is one character", "7 \xC3\x97 8", 100, TextAlignment::Left, {0, -0.5f, 2.5f, 1}},
        {"empty", "", 50, TextAlignment::Centre, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Node* n = scene.CreateNode(c.label);
        auto* t = n->AddComponent<TextDrawable>();
        t->text = c.text;
        t->fontSize = c.fontSize;
        t->alignment = c.alignment;
        ExpectRect(t->LocalBounds(), c.local, c.label);
    }
}

TEST_F(Drawables, TextWorldBoundsFollowTheNode) {
    Node* n = scene.CreateNode("text");
    n->localPosition = {1, 2, 0};
    n->localScale = {2, 2, 1};
    auto* t = n->AddComponent<TextDrawable>();
    t->text = "abcd";
    t->fontSize = 50;
    // The alignment is left at its default, which centres: local {-0.5, -0.25, 1, 0.5} doubled is
    // {-1, -0.5, 2, 1}, and moving it by (1, 2) gives this rectangle.
    ExpectRect(t->WorldBounds(), {0, 1.5f, 2, 1}, "scaled text");
    // UnitSize leaves the node's scale out, so it stays at half the world size here.
    EXPECT_EQ(t->UnitSize(), (Vec2{1, 0.5f}));
}

}  // namespace
}  // namespace vexla::testing
