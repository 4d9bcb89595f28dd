// The keypad holder with its answer box and timer bar, as the quiz view makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QuizViewFixture.h"
#include "layout/FitSpriteToScreenSize.h"
#include "platform/Log.h"
#include "quizview/AnswerBox.h"
#include "quizview/TimerBox.h"
#include "tween/Tween.h"
#include "widgets/GridBox.h"
#include "widgets/GridBoxHolder.h"

namespace vexla::testing {
namespace {

using KeypadHolderTest = QuizViewTest;

TEST_F(KeypadHolderTest, AHolderClonedForAQuestionShowsItFromItsFirstFrame) {
    LogCapture log;
    Ask("7x8=?", "56");
    KeypadHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(log.Contains("QuizView.OnQuestionBegan: 7x8=?,56"));
    EXPECT_FALSE(log.Contains("KeypadHolder.OnQuestionBegan")) << "it registers with the bus only on its first frame";
    // It waits off screen to the left, where its enter tween starts.
    const Vec2 centre = holder->GetLayoutPreset("normal")->centre;
    ExpectVec2(holder->GetNode().localPosition.xy(), ScreenManager::RelativePosToUnitPos({centre.x - 1, centre.y}));

    Tick();
    EXPECT_EQ(TextOf(holder->questionText), "7 × 8 = ?");
    EXPECT_EQ(TextOf(holder->answerBox->answerTextHolder), "...");
    EXPECT_EQ(holder->keyBox->buttons.size(), 12u);
    EXPECT_TRUE(log.Contains("Generating buttons for layout normal"));
    for (const std::string& line : log.Lines())
        EXPECT_FALSE(line.ends_with("Generating buttons for layout ")) << "the build before a layout is chosen names none";

    // The next question reuses the holder, which now hears the event itself.
    Ask("6x3=?", "18");
    EXPECT_EQ(Holder(), holder);
    EXPECT_TRUE(log.Contains("KeypadHolder.OnQuestionBegan: 6x3=?,18"));
    EXPECT_EQ(TextOf(holder->questionText), "6 × 3 = ?");
}

TEST_F(KeypadHolderTest, AnswerBoxFollowsTheKeys) {
    Ask("7x8=?", "56");
    Run(0.6f);
    KeypadHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    const Ref<TextDrawable>& answer = holder->answerBox->answerTextHolder;
    TapKey("7");
    EXPECT_EQ(TextOf(answer), "7");
    TapKey("<");
    EXPECT_EQ(TextOf(answer), "...");
    TapKey("5");
    TapKey("6");
    EXPECT_EQ(TextOf(answer), "56");
    // A typed sentence shows in its readable form.
    holder->answerBox->PopulateAnswerBox("7x8=5");
    EXPECT_EQ(TextOf(answer), "7 × 8 = 5");
}

TEST_F(KeypadHolderTest, SlidesInAndLeavesToOneWidthLeftThenIsReplaced) {
    Ask("7x8=?", "56");
    Run(0.8f);
    KeypadHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    const Vec2 centre = holder->GetLayoutPreset("normal")->centre;
    ExpectVec2(holder->GetNode().localPosition.xy(), ScreenManager::RelativePosToUnitPos(centre));
    Tween* leave = holder->GetTween("leave");
    ASSERT_NE(leave, nullptr);
    ExpectVec2(leave->tweenPosition.endPos, {centre.x - 1, centre.y});

    Ref<KeypadHolder> old(holder);
    EventManager::FireEvent(events::OnDismissKeypad);
    Run(0.5f);
    EXPECT_FALSE(old) << "the leave tween destroys the holder";
    EXPECT_FALSE(quizView->activeKeypad);
    Ask("6x3=?", "18");
    ASSERT_NE(Holder(), nullptr);
    EXPECT_NE(Holder(), old.Get());
}

TEST_F(KeypadHolderTest, PartsKeepTheirPlacesOnTheBackingAfterAResize) {
    Ask("7x8=?", "56");
    Run(0.8f);
    KeypadHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    auto fractions = [&] {
        const Rect back = holder->backingSprite->WorldBounds();
        auto frac = [&](const Node& n) {
            const Vec3 p = n.WorldPosition();
            return Vec2{(p.x - (back.x + back.w / 2)) / back.w, (p.y - (back.y + back.h / 2)) / back.h};
        };
        return std::vector<Vec2>{frac(holder->answerBox->GetNode()), frac(holder->timerBox->GetNode()),
                                 frac(*holder->questionHolder), frac(holder->keyBox->GetNode()),
                                 frac(holder->keyBox->buttons[0]->GetNode())};
    };
    const auto before = fractions();
    ExpectVec2(before[0], {0, 0.26f});
    ExpectVec2(before[1], {0, 0.175f});
    ExpectVec2(before[2], {0, 0.405f});
    const float keyWidthBefore = holder->keyBox->buttons[0]->GetNode().GetComponent<ClickArea>()->WorldBounds().w /
                                 holder->backingSprite->WorldBounds().w;

    platform.screen.pixelSize = {1000, 600};
    Run(0.5f);
    const auto after = fractions();
    for (size_t i = 0; i < before.size(); ++i) ExpectVec2(after[i], before[i], 1e-3f);
    EXPECT_NEAR(holder->keyBox->buttons[0]->GetNode().GetComponent<ClickArea>()->WorldBounds().w /
                    holder->backingSprite->WorldBounds().w,
                keyWidthBefore, 2e-3f)
        << "the keys keep their share of the panel (but for the key box's margin, which is in units)";
    const Rect back = holder->backingSprite->WorldBounds();
    const Vec2 box = ScreenManager::RelativePosToUnitPos(holder->GetLayoutPreset("normal")->size);
    EXPECT_LE(back.h, box.y + 1e-3f) << "the panel fits its box";
    EXPECT_LE(back.w, box.x + 1e-3f);
}

TEST_F(KeypadHolderTest, KeysFitAChildsFingertipOnAFiveInchPhone) {
    // 1080 × 1920 at 440 dpi: a 5-inch phone. Upright, every key is at least 0.4 inch (a
    // child's fingertip, 10 mm); on its side the panel has the phone's short side for a
    // question and four rows, and keys are still 0.29 inch (7.4 mm).
    const struct {
        Vec2 pixels;
        float minimumInches;
    } screens[] = {{{1080, 1920}, 0.4f}, {{1920, 1080}, 0.29f}};
    for (const auto& s : screens) {
        platform.screen.pixelSize = s.pixels;
        platform.screen.dpi = 440;
        Tick();
        Ask("7x8=?", "56");
        Run(0.8f);
        ASSERT_NE(Holder(), nullptr);
        const float pixelsPerUnit = s.pixels.y / (2 * camera->orthographicSize);
        for (const auto& key : Holder()->keyBox->buttons) {
            const Rect area = key->GetNode().GetComponent<ClickArea>()->WorldBounds();
            EXPECT_GE(std::min(area.w, area.h) * pixelsPerUnit / 440, s.minimumInches)
                << key->listing.text << " on " << s.pixels.x << " x " << s.pixels.y;
        }
    }
}

TEST_F(KeypadHolderTest, TimerMeterFallsByHalvesAndNeverEmpties) {
    const Curve linear = Curve::Linear();
    const struct {
        float t, maxTime, fraction;
    } cases[] = {{0, 10, 1}, {5, 10, 0.75f}, {10, 10, 0.5f}, {15, 10, 0.375f}, {20, 10, 0.25f}, {9.999f, 10, 0.50005f}};
    for (const auto& c : cases)
        EXPECT_NEAR(TimerBox::MeterFraction(c.t, c.maxTime, linear), c.fraction, 1e-5f) << "t = " << c.t;
    EXPECT_EQ(TimerBox::MeterFraction(10, 10, linear), 0.5f) << "exactly half when the time is up";
    EXPECT_EQ(TimerBox::MeterFraction(3, 0, linear), std::ldexp(1.0f, -100)) << "no time allowed: 2^-100 after 100 steps";

    // On screen: the meter shrinks towards the bar's left edge.
    Ask("7x8=?", "56");
    Run(0.8f);
    TimerBox* timer = Holder()->timerBox.Get();
    engine->questionMaxTime = 10;
    engine->questionTimer = 5;
    Tick();
    const Rect bar = timer->fitBacking->GetNode().GetComponent<SpriteDrawable>()->WorldBounds();
    const Rect meter = timer->fitMeter->GetNode().GetComponent<SpriteDrawable>()->WorldBounds();
    EXPECT_NEAR(meter.w / bar.w, 0.75f, 0.01f);
    EXPECT_NEAR(meter.x, bar.x, 1e-3f);
    EXPECT_NEAR(meter.h, bar.h, 1e-3f);

    // Frozen once the question is answered.
    const float shown = timer->CurrentFraction();
    engine->hasActiveQuestion = false;
    engine->questionTimer = 9;
    Tick();
    EXPECT_EQ(timer->CurrentFraction(), shown);
}

TEST_F(KeypadHolderTest, TalkAndLearnPresetHidesTimerAndQuestion) {
    Ask("7x8=?", "56");
    Run(0.8f);
    KeypadHolder* holder = Holder();
    TimerBox* timer = holder->timerBox.Get();
    GridBox* outline = timer->GetGridBoxHolder()->GetGridBox();
    ASSERT_NE(outline, nullptr);
    auto outlineAlpha = [&] { return outline->cells.front()->GetComponent<SpriteDrawable>()->tint.a; };
    EXPECT_GT(outlineAlpha(), 0);

    holder->ApplyLayout("talkAndLearn");
    EXPECT_TRUE(timer->hidden);
    EXPECT_EQ(outlineAlpha(), 0) << "the outline is fully transparent";
    EXPECT_FALSE(timer->centreLine->visible);
    EXPECT_FALSE(timer->fitMeter->GetNode().GetComponent<SpriteDrawable>()->visible);
    EXPECT_FALSE(holder->questionText->visible);
    EXPECT_EQ(holder->keyLayoutId, "talkAndLearn");

    holder->ApplyLayout("normal");
    EXPECT_FALSE(timer->hidden);
    EXPECT_EQ(outline->cells.front()->GetComponent<SpriteDrawable>()->tint, timer->outlineColour);
    EXPECT_TRUE(timer->fitBacking->GetNode().GetComponent<SpriteDrawable>()->visible);
    EXPECT_TRUE(holder->questionText->visible);
}

TEST_F(KeypadHolderTest, UnknownPresetOrLayoutIsReportedNotFatal) {
    LogCapture log;
    Ask("7x8=?", "56");
    Holder()->ApplyLayout("sideways");
    EXPECT_TRUE(log.Contains("KeypadHolder has no layout preset sideways"));
    Holder()->keyLayoutId = "missing";
    Tick();
    EXPECT_TRUE(log.Contains("KeypadHolder: no keypad layout missing"));
    EXPECT_EQ(TextOf(Holder()->questionText), "7 × 8 = ?") << "the question still shows";
}

}  // namespace
}  // namespace vexla::testing
