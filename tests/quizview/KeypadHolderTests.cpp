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

// A holder made while a question begins is not yet registered for that event, so it can't learn of
// the question by hearing it. This test pins down that it still shows the question after one
// frame, and that it does hear the next one.
TEST_F(KeypadHolderTest, AHolderClonedForAQuestionShowsItFromItsFirstFrame) {
    LogCapture log;
    Ask("7x8=?", "56");
    KeypadHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(log.Contains("QuizView.OnQuestionBegan: 7x8=?,56"));
    EXPECT_FALSE(log.Contains("KeypadHolder.OnQuestionBegan")) << "it registers with the bus only on its first frame";
    // It waits off screen to the left, where its enter tween starts.
    const Vec2 centre = holder->GetLayoutPreset("normal")->centre;
    // Relative positions count in screen sizes, so subtracting 1 from x puts the holder one full
    // screen width to the left. The node's position is in units, hence the conversion.
    ExpectVec2(holder->GetNode().localPosition.xy(), ScreenManager::RelativePosToUnitPos({centre.x - 1, centre.y}));

    Tick();
    EXPECT_EQ(TextOf(holder->questionText), "7 × 8 = ?");
    // Dots stand in for an answer while nothing has been typed.
    EXPECT_EQ(TextOf(holder->answerBox->answerTextHolder), "...");
    EXPECT_EQ(holder->keyBox->buttons.size(), 12u);
    EXPECT_TRUE(log.Contains("Generating buttons for layout normal"));
    for (const std::string& line : log.Lines())
        EXPECT_FALSE(line.ends_with("Generating buttons for layout ")) << "the build before a layout is chosen names none";

    // The next question reuses the holder, which now hears the event itself.
    Ask("6x3=?", "18");
    // The same object, not an equal one: a second question must not build a second keypad while
    // the first is still up.
    EXPECT_EQ(Holder(), holder);
    EXPECT_TRUE(log.Contains("KeypadHolder.OnQuestionBegan: 6x3=?,18"));
    EXPECT_EQ(TextOf(holder->questionText), "6 × 3 = ?");
}

TEST_F(KeypadHolderTest, AnswerBoxFollowsTheKeys) {
    Ask("7x8=?", "56");
    // Gives the panel time to build its keys and slide in before they are tapped.
    Run(0.6f);
    KeypadHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    const Ref<TextDrawable>& answer = holder->answerBox->answerTextHolder;
    TapKey("7");
    EXPECT_EQ(TextOf(answer), "7");
    // Deletes the last character. With 7 as the only one, the answer is empty again and the dots
    // return.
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
    // After the enter tween the holder rests on the preset's centre, again converted from relative
    // to units.
    ExpectVec2(holder->GetNode().localPosition.xy(), ScreenManager::RelativePosToUnitPos(centre));
    Tween* leave = holder->GetTween("leave");
    ASSERT_NE(leave, nullptr);
    // The tween holds relative positions, so its end is compared with the preset's centre without
    // conversion.
    ExpectVec2(leave->tweenPosition.endPos, {centre.x - 1, centre.y});

    // This reference does not keep the holder alive; it turns false once its target is destroyed,
    // which is what the check below relies on. The raw pointer must not be used after the
    // dismissal.
    Ref<KeypadHolder> old(holder);
    EventManager::FireEvent(events::OnDismissKeypad);
    Run(0.5f);
    EXPECT_FALSE(old) << "the leave tween destroys the holder";
    // The view's own reference is empty as well, so the next question gets a new holder.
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
    // Gives each part's offset from the middle of the panel as a share of the panel's width and
    // height, which stays the same when the panel is scaled or moved. Bounds and positions are
    // read afresh at each call, so the same lambda serves before and after the resize.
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
    // The results come in the order of the list above: answer box, timer, question. Here the
    // answer box is centred sideways and 0.26 of the panel's height from its middle.
    ExpectVec2(before[0], {0, 0.26f});
    ExpectVec2(before[1], {0, 0.175f});
    ExpectVec2(before[2], {0, 0.405f});
    // Uses the click area, not the picture, because that is the part of a key that takes taps.
    const float keyWidthBefore = holder->keyBox->buttons[0]->GetNode().GetComponent<ClickArea>()->WorldBounds().w /
                                 holder->backingSprite->WorldBounds().w;

    // A taller screen of the same shape class (a wider one takes the other arrangement).
    platform.screen.pixelSize = {600, 1000};
    // The layout needs frames to react to the new screen size; measured at once, the parts would
    // still be in their old places.
    Run(0.5f);
    const auto after = fractions();
    for (size_t i = 0; i < before.size(); ++i) ExpectVec2(after[i], before[i], 1e-3f);
    EXPECT_NEAR(holder->keyBox->buttons[0]->GetNode().GetComponent<ClickArea>()->WorldBounds().w /
                    holder->backingSprite->WorldBounds().w,
                keyWidthBefore, 2e-3f)
        << "the keys keep their share of the panel (but for the key box's margin, which is in units)";
    const Rect back = holder->backingSprite->WorldBounds();
    // The preset's size is a share of the screen, turned into units here. A panel that keeps its
    // shape may fill the box in one direction only, so both sides are checked as upper limits.
    const Vec2 box = ScreenManager::RelativePosToUnitPos(holder->GetLayoutPreset("normal")->size);
    EXPECT_LE(back.h, box.y + 1e-3f) << "the panel fits its box";
    EXPECT_LE(back.w, box.x + 1e-3f);
}

TEST_F(KeypadHolderTest, KeysFitAChildsFingertipUprightAndSideways) {
    // Every key of both arrangements is at least 0.4 inch (a child's fingertip, 10 mm) on a
    // 5-inch phone at two densities, held either way, and on a tablet. Sideways the keys
    // stand beside the question (or, in a lesson, two rows under the answer) to get the
    // phone's short side.
    const struct {
        Vec2 pixels;
        float dpi;
    } screens[] = {
        {{1080, 1920}, 440}, {{1920, 1080}, 440}, {{360, 640}, 147},
        {{640, 360}, 147},   {{1536, 2048}, 264}, {{2048, 1536}, 264},
    };
    for (const auto& s : screens) {
        platform.screen.pixelSize = s.pixels;
        platform.screen.dpi = s.dpi;
        // Lets the new screen take effect before the scale is read from the camera and the keypad
        // is made.
        Tick();
        // The orthographic size is half the visible height, so twice that many units span the
        // screen's height. With a size of 5 and 1920 pixels, one unit is 192 pixels; 0.4 inch at
        // 440 dpi is 176 pixels, or about 0.92 units.
        const float pixelsPerUnit = s.pixels.y / (2 * camera->orthographicSize);
        for (const bool lesson : {false, true}) {
            Ask("7x8=?", "56", lesson);
            if (lesson) quizView->GenerateKeypad("talkAndLearn");
            Run(0.8f);
            KeypadHolder* holder = Holder();
            ASSERT_NE(holder, nullptr);
            const std::string where = std::string(lesson ? "lesson" : "question") + " on " +
                                      std::to_string(int(s.pixels.x)) + " x " + std::to_string(int(s.pixels.y));
            EXPECT_EQ(holder->keyBox->buttons.size(), lesson ? 14u : 12u) << where;
            const Rect back = holder->backingSprite->WorldBounds();
            for (const auto& key : holder->keyBox->buttons) {
                const Rect area = key->GetNode().GetComponent<ClickArea>()->WorldBounds();
                // The shorter side decides, so a wide but flat key fails. Units times pixels per
                // unit gives pixels, and dividing by the dpi gives inches.
                EXPECT_GE(std::min(area.w, area.h) * pixelsPerUnit / s.dpi, 0.4f) << key->listing.text << ", " << where;
                EXPECT_TRUE(area.x >= back.x && area.x + area.w <= back.x + back.w && area.y >= back.y &&
                            area.y + area.h <= back.y + back.h)
                    << key->listing.text << " lies on the panel, " << where;
            }
            // The old holder has to be gone before the next round; otherwise it would be reused
            // and carry its state into another screen or mode.
            EventManager::FireEvent(events::OnDismissKeypad);
            Run(0.5f);
        }
    }
}

TEST_F(KeypadHolderTest, TurningTheScreenSwapsTheArrangementInPlace) {
    // Upright the answer box is above the keys; sideways it is beside them. A lesson's
    // keypad turned mid-sentence gets the other keys, and the typed answer stays.
    platform.screen.pixelSize = {1080, 1920};
    Tick();
    Ask("7x8=?", "56");
    Run(0.8f);
    KeypadHolder* holder = Holder();
    ASSERT_NE(holder, nullptr);
    // Beside means clearly to the left and further apart sideways than up and down. An answer at
    // (-2, 0) with keys at (1, 0.5) is 3 apart in x and 0.5 in y, so it counts; an answer straight
    // above the keys has almost no difference in x and does not.
    auto answerBesideKeys = [&] {
        const Vec3 answer = holder->answerBox->GetNode().WorldPosition();
        const Vec3 keys = holder->keyBox->GetNode().WorldPosition();
        return answer.x < keys.x - 0.1f && std::abs(answer.y - keys.y) < std::abs(answer.x - keys.x);
    };
    EXPECT_FALSE(answerBesideKeys());
    platform.screen.pixelSize = {1920, 1080};
    // The holder is not fetched again after the turn: the same object has to rearrange itself, and
    // the checks go on using the old pointer.
    Run(0.2f);
    EXPECT_TRUE(answerBesideKeys());
    // It rests where the wide arrangement rests.
    ExpectVec2(holder->GetNode().localPosition.xy(),
               ScreenManager::RelativePosToUnitPos(holder->GetLayoutPresetForScreen("normal")->centre));
    platform.screen.pixelSize = {1080, 1920};
    Run(0.2f);
    EXPECT_FALSE(answerBesideKeys());
    // Turning back must also bring back the resting place, so no offset from the wide arrangement
    // may linger.
    ExpectVec2(holder->GetNode().localPosition.xy(),
               ScreenManager::RelativePosToUnitPos(holder->GetLayoutPreset("normal")->centre));
    EventManager::FireEvent(events::OnDismissKeypad);
    Run(0.5f);

    Ask("7x8=?", "7x8=56", true);
    quizView->GenerateKeypad("talkAndLearn");
    Run(0.8f);
    // The dismissal above destroyed the first holder, so the pointer must be fetched anew.
    holder = Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->keyBox->layout.layoutId, "talkAndLearn");
    TapKey("7");
    TapKey("x");
    platform.screen.pixelSize = {1920, 1080};
    Run(0.2f);
    // The keys are exchanged for another layout with the same number of keys, so the layout's id
    // is what tells the two apart.
    EXPECT_EQ(holder->keyBox->layout.layoutId, "talkAndLearnWide");
    EXPECT_EQ(holder->keyBox->buttons.size(), 14u);
    // No space trails the sign while nothing follows it; the space appears with the next digit, as
    // in "7 × 8".
    EXPECT_EQ(TextOf(holder->answerBox->answerTextHolder), "7 ×");
    TapKey("8");
    EXPECT_EQ(TextOf(holder->answerBox->answerTextHolder), "7 × 8") << "the new keys type";
}

// Each full maxTime halves the meter, and within such a stretch it falls evenly. For 15 of 10
// seconds, the first 10 leave 0.5; the other 5 are half a stretch, which takes off a quarter of
// that and leaves 0.375.
TEST_F(KeypadHolderTest, TimerMeterFallsByHalvesAndNeverEmpties) {
    const Curve linear = Curve::Linear();
    const struct {
        float t, maxTime, fraction;
    } cases[] = {{0, 10, 1}, {5, 10, 0.75f}, {10, 10, 0.5f}, {15, 10, 0.375f}, {20, 10, 0.25f}, {9.999f, 10, 0.50005f}};
    for (const auto& c : cases)
        EXPECT_NEAR(TimerBox::MeterFraction(c.t, c.maxTime, linear), c.fraction, 1e-5f) << "t = " << c.t;
    EXPECT_EQ(TimerBox::MeterFraction(10, 10, linear), 0.5f) << "exactly half when the time is up";
    // With no time allowed, a step uses up none of the elapsed time, so the halving would never
    // finish without a limit on the steps. The result is tiny but still above zero, and exact in a
    // float, so it can be compared with ==.
    EXPECT_EQ(TimerBox::MeterFraction(3, 0, linear), std::ldexp(1.0f, -100)) << "no time allowed: 2^-100 after 100 steps";

    // On screen: the meter shrinks towards the bar's left edge.
    Ask("7x8=?", "56");
    Run(0.8f);
    TimerBox* timer = Holder()->timerBox.Get();
    // Setting the engine's timer directly avoids waiting five seconds. The width is then checked
    // with a loose tolerance, as a frame runs in between.
    engine->questionMaxTime = 10;
    engine->questionTimer = 5;
    Tick();
    const Rect bar = timer->fitBacking->GetNode().GetComponent<SpriteDrawable>()->WorldBounds();
    const Rect meter = timer->fitMeter->GetNode().GetComponent<SpriteDrawable>()->WorldBounds();
    EXPECT_NEAR(meter.w / bar.w, 0.75f, 0.01f);
    // Equal left edges and equal heights show that only the right end moves.
    EXPECT_NEAR(meter.x, bar.x, 1e-3f);
    EXPECT_NEAR(meter.h, bar.h, 1e-3f);

    // Frozen once the question is answered.
    const float shown = timer->CurrentFraction();
    // With the question no longer active, the later timer value must have no effect. A running
    // meter would drop to 0.55 at 9 of 10 seconds.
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
    // The outline is built from grid cells, and the first one's sprite stands for them all. The
    // alpha is read at each call, so the lambda sees the change of layout.
    auto outlineAlpha = [&] { return outline->cells.front()->GetComponent<SpriteDrawable>()->tint.a; };
    EXPECT_GT(outlineAlpha(), 0);

    // No frame runs between this call and the checks, so hiding the parts has to take effect
    // within the call itself.
    holder->ApplyLayout("talkAndLearn");
    EXPECT_TRUE(timer->hidden);
    // The outline disappears through its tint, while the centre line, meter and question text use
    // their visible flag. Both ways have to be undone on the return to normal.
    EXPECT_EQ(outlineAlpha(), 0) << "the outline is fully transparent";
    EXPECT_FALSE(timer->centreLine->visible);
    EXPECT_FALSE(timer->fitMeter->GetNode().GetComponent<SpriteDrawable>()->visible);
    EXPECT_FALSE(holder->questionText->visible);
    EXPECT_EQ(holder->keyLayoutId, "talkAndLearn");

    holder->ApplyLayout("normal");
    EXPECT_FALSE(timer->hidden);
    // Compares the whole colour, so the tint must return exactly and not merely become opaque
    // again.
    EXPECT_EQ(outline->cells.front()->GetComponent<SpriteDrawable>()->tint, timer->outlineColour);
    EXPECT_TRUE(timer->fitBacking->GetNode().GetComponent<SpriteDrawable>()->visible);
    EXPECT_TRUE(holder->questionText->visible);
}

TEST_F(KeypadHolderTest, UnknownPresetOrLayoutIsReportedNotFatal) {
    LogCapture log;
    Ask("7x8=?", "56");
    // An unknown preset is logged within the call, so this check needs no frame.
    Holder()->ApplyLayout("sideways");
    EXPECT_TRUE(log.Contains("KeypadHolder has no layout preset sideways"));
    // Setting the id directly bypasses the preset lookup. The holder takes up the key layout on
    // its next frame, which is why a tick comes before the check.
    Holder()->keyLayoutId = "missing";
    Tick();
    EXPECT_TRUE(log.Contains("KeypadHolder: no keypad layout missing"));
    EXPECT_EQ(TextOf(Holder()->questionText), "7 × 8 = ?") << "the question still shows";
}

}  // namespace
}  // namespace vexla::testing
