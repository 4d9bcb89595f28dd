// The progress bar's fill, its size and pop sounds, and the letter particles that feed it.
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "quizview/ProgressBar.h"
#include "quizview/ProgressBarView.h"
#include "quizview/QuizView.h"
#include "quizview/TextParticle.h"
#include "quizview/TextParticleGenerator.h"
#include "tween/Tween.h"
#include "LessonSceneFixture.h"

namespace vexla::testing {
namespace {

// Drives a progress bar in the real main scene with the two events that feed it: one announces how
// many letters are coming, the other reports that a letter has landed. An announcement of n
// letters queues n shares of 1/n, and each landing takes the oldest share, so a whole answer adds
// about one to the fill. The tests first send these events by hand, then let the particle
// generator fly real letters to the bar. The quiz capacity is set to ten, which makes a fill of
// ten a full bar.
class ProgressBarTest : public LessonSceneTest {
protected:
    ProgressBarView* view = nullptr;
    ProgressBar* bar = nullptr;

    void SetUp() override {
        LessonSceneTest::SetUp();
        quiz->progressBarCapacity = 10;
        view = Instantiate<ProgressBarView>("ProgressBarView", nodes.liftHolder);
        ASSERT_NE(view, nullptr);
        bar = view->progressBar.Get();
        ASSERT_NE(bar, nullptr);
        // The bar the letters fly to.
        ASSERT_NE(QuizView::instance, nullptr);
        // The letters find their target through the quiz view, so it has to know this bar before
        // particles are generated.
        QuizView::instance->progressBarView = view;
        Tick(2);
    }

    // Must come before the matching arrivals, since a landing with no share queued adds no fill.
    void Flag(int n) { EventManager::FireEventWithObject(events::OnFlagAwaitingParticles, n); }
    void Arrive(float value = 0) { EventManager::FireEventWithObject(events::OnAddToProgressBar, value); }
};

TEST_F(ProgressBarTest, TenArrivalsAddTenSinglePrecisionSharesAndOldestSharesGoFirst) {
    Flag(10);
    for (int i = 0; i < 10; ++i) Arrive(5);  // the carried value is not what counts
    // Adding 0.1f ten times in single precision ends just above 1, so the expected value is built
    // by the same additions and can be compared exactly.
    float expected = 0;
    for (int i = 0; i < 10; ++i) expected += 1.0f / 10;
    EXPECT_EQ(bar->filledAmount, expected);
    EXPECT_FLOAT_EQ(bar->filledAmount, 1.0000001f);

    // Two answers in quick succession: the first answer's shares are used up first.
    Flag(2);
    Flag(4);
    // These two take the halves from the announcement of two, adding 1; the next arrival takes the
    // first quarter of the four.
    Arrive();
    Arrive();
    EXPECT_FLOAT_EQ(bar->filledAmount, expected + 1);
    Arrive();
    EXPECT_FLOAT_EQ(bar->filledAmount, expected + 1.25f);
    // Six shares were queued and three used.
    EXPECT_EQ(bar->pendingParticles.size(), 3u);

    // Nothing announced: no fill; nothing announced by a count of zero either.
    Flag(0);
    // Drops the quarters still queued, so the next arrival finds no share to take.
    bar->pendingParticles.clear();
    const float before = bar->filledAmount;
    // Lets pops from the earlier arrivals play first, so the count taken next is a clean baseline.
    // The later landing still pops although it adds no fill.
    Tick();
    const size_t pops = VolumesOf("KRUV_small_pop").size();
    Arrive();
    Tick();
    EXPECT_EQ(bar->filledAmount, before);
    EXPECT_EQ(VolumesOf("KRUV_small_pop").size(), pops + 1);
}

TEST_F(ProgressBarTest, PopsTogetherGetQuieterAndRecoverAfterAPause) {
    Flag(3);
    Arrive();
    Arrive();
    Arrive();
    Tick();
    auto volumes = VolumesOf("KRUV_small_pop");
    ASSERT_EQ(volumes.size(), 3u);
    // Volume is 0.5 divided by the pops counted so far: 0.5, 0.25, then about 0.167.
    EXPECT_FLOAT_EQ(volumes[0], 0.5f);
    EXPECT_FLOAT_EQ(volumes[1], 0.25f);
    EXPECT_NEAR(volumes[2], 0.5f / 3, 1e-6f);
    // A third of a second per counted pop brings the volume back to 0.5.
    RunFor(1.05f);
    EXPECT_EQ(bar->popCounter, 0);
    Flag(1);
    Arrive();
    Tick();
    EXPECT_FLOAT_EQ(VolumesOf("KRUV_small_pop").back(), 0.5f);
}

TEST_F(ProgressBarTest, BarGrowsUpFromAFixedBottomAndTopStopsAtFullHeight) {
    const float h = ScreenManager::RelativePosToUnitPos(bar->sizeOnMaxFill).y;
    struct Case {
        float filled, expectedHeight, expectedTop;
    };
    // With capacity ten, a fill of 2.5 is a quarter of h, so the top is at −h/2 + h/4 = −h/4. At
    // 15 the bar is drawn 1.5 h tall, but the reported top stays at h/2, so letters do not aim
    // above the full bar.
    for (const Case c : {Case{0, 0, -h / 2}, Case{2.5f, h / 4, -h / 4}, Case{10, h, h / 2}, Case{15, 1.5f * h, h / 2}}) {
        bar->filledAmount = c.filled;
        bar->UpdateBarSize();
        const Rect drawn = bar->GetNode().GetComponent<SpriteDrawable>()->WorldBounds();
        EXPECT_NEAR(drawn.h, c.expectedHeight, 1e-4f) << c.filled;
        // The bottom edge stays at -h / 2 in the view's frame.
        const float bottom = bar->GetNode().localPosition.y - c.expectedHeight / 2;
        EXPECT_NEAR(bottom, -h / 2, 1e-4f) << c.filled;
        EXPECT_NEAR(bar->GetPositionOfTop().y, c.expectedTop, 1e-4f) << c.filled;
    }
}

TEST_F(ProgressBarTest, LettersFlyOneToOnePointTwoSevenSecondsAndFillTheBar) {
    auto* gen = TextParticleGenerator::instance;
    ASSERT_NE(gen, nullptr);
    Node* sourceNode = scene->CreateNode("Question");
    sourceNode->localPosition = {-1, 2, 0};
    auto* source = sourceNode->AddComponent<TextDrawable>();
    source->text = "7 \xC3\x97 8 = 56";
    source->fontSize = 50;

    EXPECT_TRUE(gen->GenerateForText(*source, "", 1).empty());

    const std::string sentence = "7 \xC3\x97 8 = 56";
    // Counted in characters, not bytes: the multiplication sign takes two bytes in UTF-8, so the
    // sentence has 11 bytes but 10 letters and spaces. Counting bytes would make the shares too
    // small and leave one unused.
    Flag(QuestionManager::CharacterCount(sentence));
    auto particles = gen->GenerateForText(*source, sentence, 1);
    ASSERT_EQ(particles.size(), 10u);
    EXPECT_EQ(particles[2]->text->text, "\xC3\x97");
    // Laid out from the source's left edge, one character width apart.
    const float left = -1 - source->WorldBounds().w / 2;
    const float e = particles[0]->text->WorldBounds().w;
    EXPECT_NEAR(particles[0]->startPos.x, left + e / 2, 1e-4f);
    EXPECT_NEAR(particles[9]->startPos.x, left + 9 * e + e / 2, 1e-4f);
    // The angles fan out from nearly straight left for the first letter to nearly straight right
    // for the last.
    EXPECT_NEAR(particles[0]->emergeAngle, std::numbers::pi_v<float> * 0.95f, 1e-5f);
    EXPECT_NEAR(particles[9]->emergeAngle, std::numbers::pi_v<float> * 0.05f, 1e-5f);
    const Vec3 target = view->GetWorldPositionOfTop();
    EXPECT_NEAR(particles[5]->endPos.y, target.y, 1e-5f);
    EXPECT_FLOAT_EQ(particles[5]->valueOnReachTarget, 0.1f);

    // References are kept instead of the raw particle pointers, because a particle's node is
    // destroyed on landing and the reference then turns false.
    std::vector<Ref<Node>> nodesOf;
    for (auto* p : particles) nodesOf.emplace_back(&p->GetNode());
    std::vector<float> arrival(10, -1);
    // One-millisecond frames place each landing well inside the 0.003 tolerance, and 1400 of them
    // run past the last landing at 1.27.
    const float dt = 0.001f;
    for (int tick = 1; tick <= 1400; ++tick) {
        scene->Tick(dt);
        for (size_t i = 0; i < 10; ++i)
            if (!nodesOf[i] && arrival[i] < 0) arrival[i] = static_cast<float>(tick) * dt;
    }
    // The first tick after creation starts them; the flight then takes moveDuration.
    EXPECT_NEAR(arrival[0], 1.0f, 0.003f);
    // The last letter lands 0.27 seconds after the first, an average of 0.03 over the nine gaps.
    EXPECT_NEAR(arrival[9], 1.27f, 0.003f);
    for (size_t i = 1; i < 10; ++i) EXPECT_GT(arrival[i], arrival[i - 1]);
    EXPECT_FLOAT_EQ(bar->filledAmount, 1.0000001f);
}

TEST_F(ProgressBarTest, LettersFanOutSwellThenLandSmallAndGreenOnTheFillsTop) {
    // A letter of the shipped template, 3 units below and 4 units left of the fill's top,
    // fanning out upward.
    auto* p = Instantiate<TextParticle>("TextParticle", nodes.liftHolder);
    ASSERT_NE(p, nullptr);
    Node& n = p->GetNode();
    const Vec3 start{0, 0, 0}, end{4, 3, 0};
    p->startPos = start;
    p->endPos = end;
    p->emergeAngle = std::numbers::pi_v<float> / 2;
    auto place = [&](float t) {
        p->ApplyFlight(t);
        const Vec3 at = n.WorldPosition();
        // Off the straight line from start to end, towards the upper left (its normal).
        const float offLine = (-(at.x - start.x) * 3 + (at.y - start.y) * 4) / 5;
        return std::pair{Vec2{at.x - end.x, at.y - end.y}, offLine};
    };

    auto [fromEnd, offLine] = place(0);
    EXPECT_NEAR(fromEnd.x, -4, 1e-5f);
    EXPECT_NEAR(fromEnd.y, -3, 1e-5f);
    EXPECT_NEAR(n.localScale.x, 1, 1e-5f) << "it starts at the size of the text it leaves";

    // A third of the way: well out to the side, and bigger than it started.
    std::tie(fromEnd, offLine) = place(0.3f);
    const float fannedOut = offLine;
    EXPECT_GT(fannedOut, 0.4f);
    EXPECT_GT(n.localScale.x, 1.2f);
    // Then back towards the line as it sweeps in.
    EXPECT_LT(place(0.9f).second, fannedOut / 3);

    // The last frame drawn at 60 frames a second: on the fill's top, under a third of its size,
    // in the fill's green.
    std::tie(fromEnd, offLine) = place(1 - 1.0f / 60);
    EXPECT_LT(std::hypot(fromEnd.x, fromEnd.y), 0.1f);
    EXPECT_LT(n.localScale.x, 1.0f / 3);
    EXPECT_NEAR(p->text->colour.g, p->endColour.g, 0.03f);
    EXPECT_NEAR(p->text->colour.r, p->endColour.r, 0.03f);
}

TEST_F(ProgressBarTest, DismissalSlidesTheViewAwayAndRemovesIt) {
    // Taken before the dismissal, as the view pointer must not be used once the node is destroyed.
    Ref<Node> node(&view->GetNode());
    const Tween* leave = view->GetTween("leave");
    ASSERT_NE(leave, nullptr);
    EXPECT_FALSE(leave->activated);
    EventManager::FireEvent(events::OnDismissProgressBar);
    // The slide starts inside the event itself, before a frame has run.
    EXPECT_TRUE(leave->activated);
    RunFor(1);
    EXPECT_FALSE(node);
}

}  // namespace
}  // namespace vexla::testing
