// The game flow: the start-up countdown to the title screen and the quiz-end timeline.
#include <gtest/gtest.h>

#include <algorithm>

#include "BusFixture.h"
#include "core/GameManager.h"

namespace vexla::testing {
namespace {

// Hears every event the game flow sends, with the tick it came in.
class FlowRecorder : public Component {
public:
    explicit FlowRecorder(std::vector<std::string>& out) : heard(&out) {}
    void OnRequestTitleScreen() { Note("OnRequestTitleScreen"); }
    void OnRequestQuestion() { Note("OnRequestQuestion"); }
    void OnDismissProgressBar() { Note("OnDismissProgressBar"); }
    void OnResetProgressBar() { Note("OnResetProgressBar"); }
    void OnRequestQuizEndView() { Note("OnRequestQuizEndView"); }
    void OnRequestStickerReveal() { Note("OnRequestStickerReveal"); }
    VEXLA_MESSAGES(FlowRecorder, Component,
        VEXLA_HANDLER(OnRequestTitleScreen),
        VEXLA_HANDLER(OnRequestQuestion),
        VEXLA_HANDLER(OnDismissProgressBar),
        VEXLA_HANDLER(OnResetProgressBar),
        VEXLA_HANDLER(OnRequestQuizEndView),
        VEXLA_HANDLER(OnRequestStickerReveal))

private:
    void Note(const std::string& name) { heard->push_back(name + "@" + std::to_string(GetScene().TickCount())); }
    std::vector<std::string>* heard;
};

using Entries = std::vector<std::string>;

// The managers node carries the bus, its registration and the game flow, as in the game.
// The recorder's node registers first, so it hears each event before the game flow reacts.
class GameFlow : public ::testing::Test {
protected:
    void Build(bool gameManagerBeforeBus = false) {
        scene = std::make_unique<Scene>(platform);
        Node* rec = scene->CreateNode("recorder");
        rec->AddComponent<FlowRecorder>(heard);
        rec->AddComponent<RegisterWithEventManager>();
        Node* managers = scene->CreateNode("Managers");
        if (gameManagerBeforeBus) {
            Node* flow = scene->CreateNode("GameFlow");
            game = flow->AddComponent<GameManager>();
            flow->AddComponent<RegisterWithEventManager>();
            managers->AddComponent<EventManager>();
        } else {
            managers->AddComponent<EventManager>();
            game = managers->AddComponent<GameManager>();
        }
        managers->AddComponent<RegisterWithEventManager>();
    }
    // Ticks until the event was heard (or the limit); returns the tick it was heard in.
    long TickUntilHeard(const std::string& name, float dt, int limit) {
        for (int i = 0; i < limit; ++i) {
            scene->Tick(dt);
            if (Count(name) > 0) return scene->TickCount();
        }
        return -1;
    }
    size_t Count(const std::string& name) const {
        return static_cast<size_t>(std::count_if(heard.begin(), heard.end(), [&](const std::string& e) {
            return e.rfind(name + "@", 0) == 0;
        }));
    }

    std::vector<std::string> heard;
    FakePlatform platform;
    std::unique_ptr<Scene> scene;
    GameManager* game = nullptr;
};

TEST_F(GameFlow, DefaultsAndInstance) {
    Build();
    EXPECT_EQ(GameManager::instance, game);
    EXPECT_FLOAT_EQ(game->initialCountDown, 0.5f);
    EXPECT_FALSE(game->hasBegun);
}

TEST_F(GameFlow, TitleScreenIsRequestedAboutOneAndAHalfSecondsAfterTheFirstFrame) {
    Build();
    const float dt = 1.0f / 60;
    long begunTick = -1, titleTick = -1;
    for (int i = 0; i < 300; ++i) {
        scene->Tick(dt);
        if (game->hasBegun && begunTick < 0) {
            begunTick = scene->TickCount();
            EXPECT_FLOAT_EQ(game->initialCountDown, 0);
            // Queued once, with one second to go.
            ASSERT_EQ(EventManager::instance->queuedEvents.size(), 1u);
            EXPECT_EQ(EventManager::instance->queuedEvents[0].eventName, "OnRequestTitleScreen");
            EXPECT_FLOAT_EQ(EventManager::instance->queuedEvents[0].timeUntilFire, 1.0f);
        }
        if (Count("OnRequestTitleScreen") > 0 && titleTick < 0) titleTick = scene->TickCount();
        if (titleTick < 0) {
            EXPECT_TRUE(heard.empty()) << "tick " << scene->TickCount();
        }
    }
    // Half a second of countdown, then the one-second queue delay, each to within a frame.
    EXPECT_NEAR(begunTick * dt, 0.5, dt + 1e-4) << begunTick;
    EXPECT_NEAR(titleTick * dt, 1.5, dt + 1e-4) << titleTick;
    EXPECT_GE(titleTick - begunTick, 60);
    EXPECT_EQ(Count("OnRequestTitleScreen"), 1u);
}

TEST_F(GameFlow, TitleScreenTimingDoesNotDependOnCreationOrder) {
    // Frames of 1/64 s add up exactly: the countdown ends in tick 32 (0.5 s) and the title
    // screen comes 64 ticks later (1.5 s).
    for (bool gameManagerBeforeBus : {false, true}) {
        heard.clear();
        Build(gameManagerBeforeBus);
        EXPECT_EQ(TickUntilHeard("OnRequestTitleScreen", 1.0f / 64, 200), 96) << gameManagerBeforeBus;
        EXPECT_TRUE(game->hasBegun);
    }
}

TEST_F(GameFlow, LongFirstFrameRequestsTheTitleScreenInThatFrameOnce) {
    Build();
    scene->Tick(0.8f);
    EXPECT_TRUE(game->hasBegun);
    EXPECT_FLOAT_EQ(game->initialCountDown, 0);
    ASSERT_EQ(EventManager::instance->queuedEvents.size(), 1u);
    EXPECT_EQ(EventManager::instance->queuedEvents[0].eventName, "OnRequestTitleScreen");
    EXPECT_TRUE(heard.empty());

    // One second later, counted from the next frame on.
    const float dt = 1.0f / 60;
    const long tick = TickUntilHeard("OnRequestTitleScreen", dt, 200);
    ASSERT_GT(tick, 0);
    EXPECT_NEAR((tick - 1) * dt, 1.0, dt + 1e-4) << tick;
    for (int i = 0; i < 300; ++i) scene->Tick(dt);
    EXPECT_EQ(Count("OnRequestTitleScreen"), 1u);
}

TEST_F(GameFlow, QuizBeginRequestsTheQuestionHalfASecondLater) {
    Build();
    game->hasBegun = true;  // no title screen in the way
    scene->Tick(0.25f);
    EventManager::FireEvent("OnRequestQuizBegin");
    EXPECT_TRUE(heard.empty());
    scene->Tick(0.25f);
    EXPECT_TRUE(heard.empty());
    scene->Tick(0.25f);
    EXPECT_EQ(heard, Entries{"OnRequestQuestion@3"});
}

TEST_F(GameFlow, QuizEndTimeline) {
    Build();
    game->hasBegun = true;
    scene->Tick(0.25f);
    // As the quiz engine does when the bar is full.
    EventManager::QueueEvent("OnRequestQuizEndTransition", 1.5f);
    for (int i = 0; i < 5; ++i) scene->Tick(0.25f);  // ticks 2-6: 1.25 s
    EXPECT_TRUE(heard.empty());
    scene->Tick(0.25f);  // tick 7: the transition; the bar is dismissed at once
    EXPECT_EQ(heard, Entries{"OnDismissProgressBar@7"});
    scene->Tick(0.25f);
    EXPECT_EQ(heard, Entries{"OnDismissProgressBar@7"});
    scene->Tick(0.25f);  // tick 9: half a second later, reset before the end view, then the reveal
    EXPECT_EQ(heard, (Entries{"OnDismissProgressBar@7", "OnResetProgressBar@9", "OnRequestQuizEndView@9",
                              "OnRequestStickerReveal@9"}));
    for (int i = 0; i < 20; ++i) scene->Tick(0.25f);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(GameFlow, EndTransitionDismissesTheBarInsideTheCall) {
    Build();
    game->hasBegun = true;
    scene->Tick(0.1f);
    EventManager::FireEvent("OnRequestQuizEndTransition");
    EXPECT_EQ(heard, Entries{"OnDismissProgressBar@1"});
    ASSERT_EQ(EventManager::instance->queuedEvents.size(), 2u);
    EXPECT_EQ(EventManager::instance->queuedEvents[0].eventName, "OnResetProgressBar");
    EXPECT_EQ(EventManager::instance->queuedEvents[1].eventName, "OnRequestQuizEndView");
    EXPECT_FLOAT_EQ(EventManager::instance->queuedEvents[0].timeUntilFire, 0.5f);
    EXPECT_FLOAT_EQ(EventManager::instance->queuedEvents[1].timeUntilFire, 0.5f);
}

TEST_F(GameFlow, QuizHandlersWorkBeforeTheCountdownEnds) {
    Build();
    scene->Tick(0.01f);
    ASSERT_FALSE(game->hasBegun);
    EventManager::FireEvent("OnRequestQuizEndView");
    EXPECT_EQ(heard, (Entries{"OnRequestQuizEndView@1", "OnRequestStickerReveal@1"}));
}

// The stickers were awarded when the quiz completed (the quiz engine's awardStickers): the
// end view requests the reveal, then records its screen.
TEST_F(GameFlow, TheQuizEndViewRequestsTheRevealThenRecordsItsScreen) {
    Build();
    game->showStickerRevealView = [this] { heard.push_back("reveal screen"); };
    scene->Tick(0.01f);
    EventManager::FireEvent("OnRequestQuizEndView");
    EXPECT_EQ(heard, (Entries{"OnRequestQuizEndView@1", "OnRequestStickerReveal@1", "reveal screen"}));
}

TEST_F(GameFlow, FreedGameManagerClearsItsInstance) {
    Build();
    EXPECT_EQ(GameManager::instance, game);
    scene.reset();
    EXPECT_EQ(GameManager::instance, nullptr);
    EXPECT_EQ(EventManager::instance, nullptr);
}

}  // namespace
}  // namespace vexla::testing
