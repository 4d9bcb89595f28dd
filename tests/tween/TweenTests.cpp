// The tween: progress, delay, start sound, channels, messages, events and destruction.
#include "core/AudioManager.h"
#include "fixtures/SceneFixture.h"
#include "platform/Log.h"
#include "tween/Tween.h"

namespace vexla::testing {
namespace {

// Writes down, in order, the tween messages its node receives.
class TweenJournal : public Component {
public:
    // Must be set before the first message arrives, since Note writes through it without a check.
    // Journal() sets it.
    std::vector<std::string>* out = nullptr;
    Tween* lastTween = nullptr;
    void OnTweenStart(Tween* t) { Note("OnTweenStart", t); }
    void OnTweenComplete(Tween* t) { Note("OnTweenComplete", t); }
    void Began() { Note("Began", nullptr); }
    void Arrived() { Note("Arrived", nullptr); }
    void GlobalBegan() { Note("GlobalBegan", nullptr); }
    void GlobalArrived() { Note("GlobalArrived", nullptr); }
    VEXLA_MESSAGES(TweenJournal, Component,
        VEXLA_HANDLER(OnTweenStart), VEXLA_HANDLER(OnTweenComplete), VEXLA_HANDLER(Began),
        VEXLA_HANDLER(Arrived), VEXLA_HANDLER(GlobalBegan), VEXLA_HANDLER(GlobalArrived))

private:
    // Stamps each entry with the scene's tick count, so a comparison of the list checks both the
    // order and the frame of every message. " (gone)" is added if the node is no longer alive,
    // which would make an expected entry without it fail.
    void Note(const std::string& what, Tween* t) {
        // Handlers that carry no tween pass null, so lastTween keeps the tween of the last message
        // that had one.
        if (t) lastTween = t;
        out->push_back(what + "@" + std::to_string(GetScene().TickCount()) + (GetNode().IsAlive() ? "" : " (gone)"));
    }
};

// Each test sets up a tween, calls Activate and then steps the scene with Tick(frames, seconds per
// frame). Activation has immediate effects, such as the start message and the start values, which
// several tests check before the first tick. Progress, completion and sounds come only with the
// ticks.
class TweenTest : public SceneTest {
protected:
    // Shared by all the journals of a test, so messages received by different nodes end up in one
    // ordered list.
    std::vector<std::string> journal;
    Node* audio = nullptr;

    void SetUp() override {
        SceneTest::SetUp();
        // Sound instances are counted as children of this node, so nothing else may be parented to
        // it.
        audio = scene->CreateNode("Audio");
        auto clip = std::make_shared<AudioClip>();
        clip->name = "short_swoosh";
        clip->length = 0.3f;
        audio->AddComponent<AudioManager>()->clips.push_back(clip);
    }

    // A tween on a fresh node moving x from 0 to 1 unit.
    Tween* MoveTween(float duration = 0.5f, float delay = 0) {
        Node* n = scene->CreateNode("moving");
        auto* t = n->AddComponent<Tween>();
        t->duration = duration;
        t->delay = delay;
        t->tweenPosition.enabled = true;
        // Makes endPos a distance in units. Without it the position counts as a fraction of the
        // screen area, and 1 would no longer mean x = 1.
        t->tweenPosition.useUnitDistance = true;
        t->tweenPosition.endPos = {1, 0};
        return t;
    }

    TweenJournal* Journal(Node* n) {
        auto* j = n->AddComponent<TweenJournal>();
        j->out = &journal;
        return j;
    }

    // Counts live children only, so an instance that has been destroyed but is still in the list
    // is left out. To ask whether a sound was ever played, the tests look at platform.audio.played
    // instead.
    size_t SoundInstances() const {
        size_t n = 0;
        for (auto& c : audio->Children())
            if (c->IsAlive()) ++n;
        return n;
    }
};

TEST_F(TweenTest, HalfASecondAtTenFramesPerSecondFollowsTheDefaultCurve) {
    Tween* t = MoveTween();
    Journal(&t->GetNode());
    t->Activate();
    // The default curve gives 3p² − 2p³ of the way at progress p: for p = 0.2 that is 0.12 − 0.008
    // × 2 = 0.104, and for p = 0.4 it is 0.48 − 0.128 = 0.352.
    const float expected[] = {0.104f, 0.352f, 0.648f, 0.896f, 1.0f};
    const float progress[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.0f};  // reset to 0 on completion
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame + 1);
        Tick(1, 0.1f);
        EXPECT_NEAR(t->GetNode().localPosition.x, expected[frame], 1e-5);
        EXPECT_NEAR(t->liveTime, progress[frame], 1e-5);
        // Each frame adds 0.1 / 0.5 = 0.2 of progress, so the fifth one completes the run and
        // clears the flag within that same frame.
        EXPECT_EQ(t->activated, frame < 4);
    }
    EXPECT_EQ(t->GetNode().localPosition.x, 1.0f);  // exactly the end value
    EXPECT_EQ(journal, (std::vector<std::string>{"OnTweenStart@0", "OnTweenComplete@5"}));
}

// Thirty additions of 1/60 s may fall just short of 0.5 s in floating point. Completion has to
// tolerate that, or the tween would need a 31st frame, yet it must not come at the 29th, where
// progress is about 0.967.
TEST_F(TweenTest, ProgressSummedFromSixtiethsStillEndsOnTime) {
    Tween* t = MoveTween(0.5f);
    t->Activate();
    Tick(29, 1.0f / 60);
    EXPECT_TRUE(t->activated);
    Tick(1, 1.0f / 60);
    EXPECT_FALSE(t->activated);  // the 30th frame completes it
    EXPECT_EQ(t->GetNode().localPosition.x, 1.0f);
}

TEST_F(TweenTest, ACurveCanBeSetPerTween) {
    Tween* t = MoveTween();
    t->animationCurve = Curve::Linear();
    t->Activate();
    Tick(1, 0.1f);
    // Linear progress of 0.1 / 0.5 gives 0.2 here, where the default curve would give 0.104, so
    // the two can't be confused.
    EXPECT_NEAR(t->GetNode().localPosition.x, 0.2f, 1e-5);
    Tick(1, 0.1f);
    EXPECT_NEAR(t->GetNode().localPosition.x, 0.4f, 1e-5);
}

TEST_F(TweenTest, ADelayedTweenWaitsAndPlaysItsSoundWhenTheDelayRunsOut) {
    Tween* t = MoveTween(0.5f, 0.25f);
    t->soundOnBegin.effectId = "short_swoosh";
    t->Activate();
    // 0.2 s of the 0.25 s delay has passed: the tween is activated but has neither progress nor
    // sound.
    Tick(2, 0.1f);
    EXPECT_EQ(t->liveTime, 0.0f);
    EXPECT_EQ(t->GetNode().localPosition.x, 0.0f);
    EXPECT_EQ(SoundInstances(), 0u);

    Tick(1, 0.1f);  // 0.3 s waited: 0.05 s of progress
    // The part of the frame beyond the delay isn't lost. Of the 0.3 s, 0.05 s goes into progress,
    // which makes 0.05 / 0.5 = 0.1.
    EXPECT_NEAR(t->liveTime, 0.05f / 0.5f, 1e-5);
    EXPECT_EQ(SoundInstances(), 1u);
    Tick(1, 0.1f);  // the sound instance starts its clip on its first frame
    ASSERT_EQ(platform.audio.played.size(), 1u);
    EXPECT_EQ(platform.audio.played[0].clip, "short_swoosh");
    EXPECT_EQ(SoundInstances(), 1u);
}

TEST_F(TweenTest, WithoutADelayTheSoundPlaysInTheFirstFrameOnly) {
    Tween* t = MoveTween(0.5f);
    t->soundOnBegin.effectId = "short_swoosh";
    t->soundOnBegin.volume = 0.4f;
    t->Activate();
    EXPECT_EQ(SoundInstances(), 0u);
    // A frame of zero length still counts as the run's first frame and plays the sound, but leaves
    // progress at 0. Progress alone therefore can't tell whether the sound has been played.
    Tick(1, 0.0f);
    EXPECT_EQ(SoundInstances(), 1u);
    Tick(1, 0.1f);  // progress was still 0, but the sound has played in this run
    Tick(1, 0.1f);
    EXPECT_EQ(SoundInstances(), 1u);
    ASSERT_EQ(platform.audio.played.size(), 1u);
    EXPECT_EQ(platform.audio.played[0].volume, 0.4f);
}

TEST_F(TweenTest, TheDelayIsWaitedOnceInATweensLife) {
    Tween* t = MoveTween(0.2f, 0.25f);
    t->soundOnBegin.effectId = "short_swoosh";
    t->Activate();
    Tick(6, 0.1f);  // 0.3 s waited, then 0.2 s of progress
    EXPECT_FALSE(t->activated);
    EXPECT_EQ(SoundInstances(), 1u);

    t->Activate();
    Tick(1, 0.1f);  // no waiting this time, and no start sound
    // The whole frame counts as progress, 0.1 / 0.2 = 0.5. Had the delay been waited again, this
    // would be 0.
    EXPECT_NEAR(t->liveTime, 0.5f, 1e-5);
    Tick(5, 0.1f);
    EXPECT_EQ(platform.audio.played.size(), 1u);

    // A longer delay set later waits only for the part not yet waited.
    t->delay = 0.55f;
    // The time waited counts in full, including what went past the old delay: 0.3 s before plus
    // 0.2 s now is 0.5 s, still short of 0.55 s. The next frame brings it to 0.6 s and leaves 0.05
    // s for progress.
    t->Activate();
    Tick(2, 0.1f);
    EXPECT_EQ(t->liveTime, 0.0f);
    Tick(1, 0.1f);  // 0.6 s waited in all
    EXPECT_NEAR(t->liveTime, 0.05f / 0.2f, 1e-4);
}

TEST_F(TweenTest, RepeatedPulsesDoNotCompound) {
    Node* n = scene->CreateNode("pulsing");
    n->localScale = {0.8f, 0.8f, 0.8f};
    auto* t = n->AddComponent<Tween>();
    t->duration = 0.2f;
    t->tweenScale.enabled = true;
    // The scale found at the first activation is the base that fromScale and toScale multiply: 0.8
    // × 1.25 = 1.0. If each run captured it afresh, the second would start at 1.0 and end at 1.25.
    t->tweenScale.calculateStartSettingsOnBegin = true;
    t->tweenScale.fromScale = 1;
    t->tweenScale.toScale = 1.25f;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        t->Activate();
        ExpectVec3(n->localScale, {0.8f, 0.8f, 0.8f});  // each run starts from the first base
        Tick(2, 0.1f);
        ExpectVec3(n->localScale, {1.0f, 1.0f, 1.0f});
    }
}

TEST_F(TweenTest, AColourTweenStartsFromTheSpriteAndColoursTextAndSprite) {
    Node* n = scene->CreateNode("label");
    auto* text = n->AddComponent<TextDrawable>();
    // Blue here and red on the child's sprite, so that the start colour shows which of the two it
    // was taken from. The sprite wins, although the text sits on the tween's own node.
    text->colour = {0, 0, 1, 1};
    Node* child = n->CreateChild("icon");
    auto* sprite = child->AddComponent<SpriteDrawable>();
    sprite->tint = {1, 0, 0, 1};
    auto* t = n->AddComponent<Tween>();
    t->duration = 0.2f;
    t->animationCurve = Curve::Linear();
    t->tweenColour.enabled = true;
    t->tweenColour.calculateStartSettingsOnBegin = true;
    t->tweenColour.toColour = {1, 1, 1, 0};
    t->Activate();
    EXPECT_EQ(t->tweenColour.fromColour, Colour(1, 0, 0, 1));
    // Activation applies the start colour at once, so the text has already lost its blue before
    // any tick.
    EXPECT_EQ(text->colour, Colour(1, 0, 0, 1));
    Tick(1, 0.1f);
    EXPECT_NEAR(sprite->tint.g, 0.5f, 1e-5);
    EXPECT_NEAR(text->colour.a, 0.5f, 1e-5);
    Tick(1, 0.1f);
    EXPECT_EQ(sprite->tint, Colour(1, 1, 1, 0));
    EXPECT_EQ(text->colour, Colour(1, 1, 1, 0));

    // Captured once: a second run starts from the first run's start colour again.
    sprite->tint = {0, 1, 0, 1};
    t->Activate();
    EXPECT_EQ(sprite->tint, Colour(1, 0, 0, 1));
}

TEST_F(TweenTest, AColourTweenWithoutDrawablesChangesNothing) {
    Node* n = scene->CreateNode("bare");
    auto* t = n->AddComponent<Tween>();
    t->tweenColour.enabled = true;
    t->tweenColour.calculateStartSettingsOnBegin = true;
    t->Activate();
    // Neither the duration nor the frame length is set here, so 70 default frames have to outlast
    // the default duration. The run must still complete with nothing to colour.
    Tick(70);
    EXPECT_FALSE(t->activated);
}

TEST_F(TweenTest, ARotationFrom350DegreesStartsAtMinus10) {
    Node* n = scene->CreateNode("turning");
    n->localRotation = 350;
    auto* t = n->AddComponent<Tween>();
    t->duration = 0.2f;
    t->animationCurve = Curve::Linear();
    t->tweenZRotation.enabled = true;
    t->tweenZRotation.calculateStartSettingsOnBegin = true;
    t->tweenZRotation.toAngle = 30;
    t->Activate();
    // Bringing 350 to −10 makes the turn to 30 a short one of 40 degrees forwards, instead of 320
    // degrees backwards. Halfway the angle is −10 + 0.5 × 40 = 10.
    EXPECT_FLOAT_EQ(t->tweenZRotation.fromAngle, -10);
    EXPECT_FLOAT_EQ(n->localRotation, -10);
    Tick(1, 0.1f);
    EXPECT_FLOAT_EQ(n->localRotation, 10);
    Tick(1, 0.1f);
    EXPECT_FLOAT_EQ(n->localRotation, 30);
}

TEST(TweenZRotationTest, AnglesAreBroughtIntoTheHalfOpenRange) {
    // The range is above −180 and up to 180 inclusive, so −180 itself becomes 180. Others shift by
    // whole turns: 725 − 720 = 5 and −190 + 360 = 170.
    const std::pair<float, float> cases[] = {{350, -10}, {180, 180}, {-180, 180}, {540, 180},
                                             {-190, 170}, {725, 5},   {0, 0},      {-90, -90}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(TweenZRotation::NormalisedAngle(in), out) << in;
}

TEST_F(TweenTest, AnOvershootingCurveCarriesPositionAndScalePastTheEndButNotRotation) {
    Node* n = scene->CreateNode("bouncy");
    auto* t = n->AddComponent<Tween>();
    t->duration = 0.5f;
    // At half the duration the curve gives 1.5, so position reaches 1.5 × 2 = 3 and scale 1 + 1.5
    // × (3 − 1) = 4. Rotation would be at 135 but is held at 90. Clamping the curve's value for
    // every channel would break the first two.
    t->animationCurve = Curve::Through({{0, 0}, {0.5f, 1.5f}, {1, 1}});
    t->tweenPosition.enabled = true;
    t->tweenPosition.useUnitDistance = true;
    t->tweenPosition.endPos = {2, 0};
    t->tweenScale.enabled = true;
    t->tweenScale.toScale = 3;
    t->tweenZRotation.enabled = true;
    t->tweenZRotation.toAngle = 90;
    t->Activate();
    Tick(1, 0.25f);  // the curve is at 1.5
    EXPECT_NEAR(n->localPosition.x, 3.0f, 1e-4);
    EXPECT_NEAR(n->localScale.x, 4.0f, 1e-4);
    EXPECT_NEAR(n->localRotation, 90.0f, 1e-4);  // clamped to its end
}

TEST_F(TweenTest, RelativePositionsAreConvertedWhenApplied) {
    Tween* t = MoveTween(0.2f);
    t->tweenPosition.useUnitDistance = false;
    t->tweenPosition.startPos = {-1, 0};
    t->tweenPosition.endPos = {0, 0.3f};
    // The tween sets x and y only, so this depth has to survive every step.
    t->GetNode().localPosition.z = -2;
    t->Activate();
    // A relative x of −1 is a full 6-unit width to the left, and a relative y of 0.3 is 3 of the
    // 10 units of height.
    ExpectVec3(t->GetNode().localPosition, {-6, 0, -2});
    Tick(2, 0.1f);
    ExpectVec3(t->GetNode().localPosition, {0, 3, -2});

    t->tweenPosition.relativeToBoundingBanners = true;  // y counts the 8-unit band
    // The stored endPos is still the relative 0.3, so the changed setting takes effect in this
    // run: 0.3 × 8 = 2.4.
    t->Activate();
    Tick(2, 0.1f);
    ExpectVec3(t->GetNode().localPosition, {0, 2.4f, -2});
}

TEST_F(TweenTest, MessagesAndEventsGoOutInOrder) {
    Tween* t = MoveTween(0.2f);
    auto* j = Journal(&t->GetNode());
    // The tween's node records the local messages and the listener the global ones, in one list,
    // so their order relative to each other is checked too.
    Journal(Listener("listener"));
    t->localEventOnStart = "Began";
    t->globalEventOnStart = "GlobalBegan";
    t->localEventOnComplete = "Arrived";
    t->globalEventOnComplete = "GlobalArrived";
    Tick();  // the listener registers with the bus
    journal.clear();
    t->Activate();
    Tick(2, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnTweenStart@1", "Began@1", "GlobalBegan@1", "OnTweenComplete@3",
                                                 "Arrived@3", "GlobalArrived@3"}));
    EXPECT_EQ(j->lastTween, t);  // the messages carry the tween
}

// The arrival message comes in the first frame in which the node is in its end place: for
// a curve that overshoots, well before the completion; for one that does not, in the
// completion's frame, just before it. Once per run, again after a new activation.
TEST_F(TweenTest, TheArrivalMessageComesWhenTheNodeFirstReachesItsEndPlace) {
    const struct {
        const char* curve;
        Curve shape;
        std::vector<std::string> expected;
    } cases[] = {
        {"overshooting", Curve::Through({{0, 0}, {0.5f, 1.5f}, {1, 1}}),
         {"OnTweenStart@1", "Began@1", "Arrived@3", "OnTweenComplete@5", "GlobalArrived@5"}},
        {"plain", Curve(), {"OnTweenStart@1", "Began@1", "Arrived@5", "OnTweenComplete@5", "GlobalArrived@5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve);
        Tween* t = MoveTween(0.4f);
        t->animationCurve = c.shape;
        Journal(&t->GetNode());
        t->localEventOnStart = "Began";
        t->localEventOnArrive = "Arrived";
        // This borrows a handler's name for a local message, so that completion and arrival can be
        // told apart in the journal. The event bus isn't involved.
        t->localEventOnComplete = "GlobalArrived";
        // The expected entries are written as if activation came at tick 1, but later cases start
        // at a later tick. Each is shifted by first − 1: with first at 11, "Arrived@3" becomes
        // "Arrived@13".
        const long first = scene->TickCount();
        journal.clear();
        t->Activate();
        Tick(4, 0.1f);
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) {
            const size_t at = e.find('@');
            expected.push_back(e.substr(0, at + 1) + std::to_string(first + std::stol(e.substr(at + 1)) - 1));
        }
        EXPECT_EQ(journal, expected);
        if (std::string_view(c.curve) == "overshooting") {
            // In its end place (or past it) when the message came.
            journal.clear();
            t->Activate();
            Tick(1, 0.1f);
            EXPECT_LT(t->GetNode().localPosition.x, 1.0f);
            // Only the start message and Began so far. The third entry, one frame later, is the
            // arrival, which shows that a new activation resets the once-per-run rule.
            EXPECT_TRUE(journal.size() == 2u);
            Tick(1, 0.1f);
            EXPECT_GE(t->GetNode().localPosition.x, 1.0f - 1e-4f);
            EXPECT_EQ(journal.size(), 3u) << "arrived again after the new activation";
        }
        // In the overshooting case the second run is only half done. Removing the node keeps its
        // remaining messages out of the next case's journal.
        scene->Destroy(&t->GetNode());
        Tick();
    }
}

TEST_F(TweenTest, DestroyOnCompleteRemovesTheNodeAfterTheCompletionMessages) {
    Tween* t = MoveTween(0.2f);
    Journal(&t->GetNode());
    Journal(Listener("listener"));
    t->localEventOnComplete = "Arrived";
    t->globalEventOnComplete = "GlobalArrived";
    t->destroyOnComplete = true;
    Node* child = t->GetNode().CreateChild("child");
    // Refs turn false once their node is gone, which a raw pointer can't show. After the
    // completing tick the test uses only these and the journal, never t, as the tween belongs to
    // the destroyed node.
    Ref<Node> node(&t->GetNode());
    Ref<Node> childRef(child);
    Tick();
    journal.clear();
    t->Activate();
    Tick(1, 0.1f);
    EXPECT_TRUE(node);
    Tick(1, 0.1f);
    EXPECT_FALSE(node);
    EXPECT_FALSE(childRef);
    // Every completion message arrived while the node was still there.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnTweenStart@1", "OnTweenComplete@3", "Arrived@3", "GlobalArrived@3"}));
}

TEST_F(TweenTest, ClearingActivatedStopsWithoutCompletion) {
    Tween* t = MoveTween(0.5f);
    Journal(&t->GetNode());
    t->Activate();
    Tick(2, 0.1f);
    // Clearing the flag by hand ends the run where it stands: no jump to the end value and no
    // completion message, however many frames follow.
    t->activated = false;
    const float x = t->GetNode().localPosition.x;
    Tick(10, 0.1f);
    EXPECT_EQ(t->GetNode().localPosition.x, x);
    EXPECT_EQ(journal, std::vector<std::string>{"OnTweenStart@0"});
}

TEST_F(TweenTest, ActivatingARunningTweenRestartsItFromWhereTheNodeIs) {
    Tween* t = MoveTween(0.4f);
    t->tweenPosition.calculateStartSettingsOnBegin = true;
    t->tweenPosition.endPos = {2, 0};
    t->animationCurve = Curve::Linear();
    t->Activate();
    Tick(2, 0.1f);  // halfway: x = 1
    // Position captures its start again here, unlike scale and colour, which keep their first one.
    // The new run goes from 1 to 2 and is at 1.5 halfway.
    t->Activate();
    EXPECT_EQ(t->liveTime, 0.0f);
    EXPECT_NEAR(t->tweenPosition.startPos.x, 1.0f, 1e-5);
    Tick(2, 0.1f);
    EXPECT_NEAR(t->GetNode().localPosition.x, 1.5f, 1e-5);
}

TEST_F(TweenTest, ATargetOnAnotherNodeAndTheFallbackWhenItGoes) {
    Tween* t = MoveTween(0.2f);
    Node* other = scene->CreateNode("other");
    // The journal sits on the target and not on the tween's node, so the entries below show that
    // the tween's messages go to the target.
    Journal(other);
    t->target = other;
    t->Activate();
    Tick(2, 0.1f);
    EXPECT_EQ(other->localPosition.x, 1.0f);
    EXPECT_EQ(t->GetNode().localPosition.x, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnTweenStart@0", "OnTweenComplete@2"}));

    scene->Destroy(other);
    // The fallback to the tween's own node works straight after Destroy, with no tick in between.
    EXPECT_EQ(t->GetTarget(), &t->GetNode());
    t->Activate();
    Tick(2, 0.1f);
    EXPECT_EQ(t->GetNode().localPosition.x, 1.0f);
}

TEST_F(TweenTest, InitialiseAndActivateOnTheFirstFrame) {
    Tween* init = MoveTween(0.2f);
    init->tweenPosition.startPos = {0.5f, 0.25f};
    init->initialiseOnStart = true;
    Tween* run = MoveTween(0.2f);
    run->activateOnStart = true;
    // Both start flags wait for the first frame; setting them changes nothing by itself.
    EXPECT_EQ(init->GetNode().localPosition, Vec3(0, 0, 0));
    Tick(1, 0.1f);  // Start, then the first Update in the same frame
    EXPECT_EQ(init->GetNode().localPosition, Vec3(0.5f, 0.25f, 0));
    EXPECT_FALSE(init->activated);
    EXPECT_TRUE(run->activated);
    // The frame that starts the tween also advances it: 0.1 / 0.2 = 0.5.
    EXPECT_NEAR(run->liveTime, 0.5f, 1e-5);
}

TEST_F(TweenTest, InitialiseCapturesNothing) {
    Tween* t = MoveTween(0.2f);
    t->tweenPosition.calculateStartSettingsOnBegin = true;
    t->tweenPosition.startPos = {0.5f, 0};
    // Different from startPos, so a capture would be noticed. Initialise applies the stored start
    // instead and leaves the captured flag clear, even with calculateStartSettingsOnBegin set.
    t->GetNode().localPosition = {3, 3, 0};
    t->Initialise();
    EXPECT_EQ(t->GetNode().localPosition, Vec3(0.5f, 0, 0));
    EXPECT_FALSE(t->tweenPosition.hasCalculatedStartSettings);
    EXPECT_FALSE(t->activated);
}

// Progress is time divided by duration, which has no meaning for 0, so such a tween goes straight
// to its end value. The delay still holds it back: 0.1 s is short of 0.15 s, 0.2 s is past it.
TEST_F(TweenTest, ATweenOfNoDurationEndsAsSoonAsItsDelayHasRunOut) {
    Tween* now = MoveTween(0);
    Tween* later = MoveTween(0, 0.15f);
    now->Activate();
    later->Activate();
    Tick(1, 0.1f);
    EXPECT_FALSE(now->activated);
    EXPECT_EQ(now->GetNode().localPosition.x, 1.0f);
    EXPECT_TRUE(later->activated);
    EXPECT_EQ(later->GetNode().localPosition.x, 0.0f);
    Tick(1, 0.1f);
    EXPECT_FALSE(later->activated);
    EXPECT_EQ(later->GetNode().localPosition.x, 1.0f);
}

TEST_F(TweenTest, ChannelsComeInTheirFixedOrder) {
    Tween* t = MoveTween();
    ASSERT_EQ(t->allTweens.size(), 4u);
    EXPECT_EQ(t->allTweens[0], &t->tweenPosition);
    EXPECT_EQ(t->allTweens[3], &t->tweenZRotation);
    t->tweenZRotation.enabled = true;
    // The enabled channels keep the order of allTweens, whatever the order in which they were
    // switched on.
    EXPECT_EQ(t->EnabledTweens(), (std::vector<TweenBase*>{&t->tweenPosition, &t->tweenZRotation}));
    // Filling the list again must not append the channels a second time, or each would be applied
    // twice.
    t->PopulateTweenList();
    EXPECT_EQ(t->allTweens.size(), 4u);
}

}  // namespace
}  // namespace vexla::testing
