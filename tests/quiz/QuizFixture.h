#pragma once
// The quiz engine on the fake platform: the managers node (event bus, listener
// registration, game flow, quiz engine, optionally analytics with a recording service) and
// a sound registry whose clips carry the ids the engine plays. Events are recorded with the
// game time at which they were delivered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "core/AudioInstance.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakeAnalyticsService.h"
#include "platform/fake/FakePlatform.h"
#include "quiz/QuestionManager.h"
#include "quiz/QuizDriving.h"

namespace vexla::testing {

inline std::string AssetsDir() {
    if (const char* env = std::getenv("VEXLA_ASSETS")) return env;
#ifdef VEXLA_TEST_ASSETS
    return VEXLA_TEST_ASSETS;
#else
    return "";
#endif
}

struct FiredEvent {
    double time;
    std::string name;
    std::string argument;  // text form; empty without one
};

struct Sound {
    std::string id;
    float volume;
    bool operator==(const Sound&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sound& s) { return os << s.id << "@" << s.volume; }

class QuizTest : public ::testing::Test {
protected:
    FakePlatform platform{7};
    std::unique_ptr<Scene> scene;
    QuestionManager* engine = nullptr;
    AudioManager* audio = nullptr;
    std::shared_ptr<FakeAnalyticsService> analyticsService;
    std::vector<FiredEvent> fired;
    std::vector<std::string> logLines;

    QuizTest() {
        platform.resources.fallbackDirectory = AssetsDir();
        previousSink = SetLogSink([this](LogLevel, std::string_view line) { Record(line); });
    }
    ~QuizTest() override {
        scene.reset();
        SetLogSink(previousSink);
    }

    // The values of the shipped assets/scene/quiz.json.
    static QuizSceneValues ShippedValues() {
        EXPECT_FALSE(AssetsDir().empty()) << "VEXLA_ASSETS is not set";
        return QuizSceneValues::Load();
    }

    // Small values for focused tests: tables from the store (set before Boot), the given
    // multiplicands and schedule.
    static QuizSceneValues SmallValues(std::vector<int> multiplicands, std::vector<int> stepGaps) {
        QuizSceneValues v;
        v.defaultMultiplicands = std::move(multiplicands);
        v.stepGaps = std::move(stepGaps);
        return v;
    }

    // Builds the scene over the platform's store and runs one tick (listeners register).
    void Boot(const QuizSceneValues& values, bool withAnalytics = false) {
        if (withAnalytics && !analyticsService) {
            analyticsService = std::make_shared<FakeAnalyticsService>();
            analyticsService->checkMode = FakeAnalyticsService::CheckMode::Immediate;
            platform.SetAnalytics(analyticsService);
        }
        scene = std::make_unique<Scene>(platform);
        Node* managers = scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<RegisterWithEventManager>();
        managers->AddComponent<GameManager>();
        if (withAnalytics) managers->AddComponent<AnalyticsManager>();
        engine = managers->AddComponent<QuestionManager>(values);
        Node* audioNode = scene->CreateNode("AudioManager");
        audio = audioNode->AddComponent<AudioManager>();
        for (const char* id : {"correct_answer_1", "wrong_answer_1", "short_click", "short_click_deep", "delete_click",
                               "punchcardClunk"})
            audio->clips.push_back(std::make_shared<AudioClip>(AudioClip{id, 0.2f, nullptr}));
        Tick(0.01f);
    }

    // A new run: the scene goes, a new one is built over the same store.
    void Restart(const QuizSceneValues& values, bool withAnalytics = false) {
        scene.reset();
        engine = nullptr;
        audio = nullptr;
        Boot(values, withAnalytics);
    }

    void Tick(float dt = 0.1f) { scene->Tick(dt); }
    void Advance(double seconds, float dt = 0.1f) {
        const double end = scene->Time() + seconds - 1e-6;
        while (scene->Time() < end) Tick(dt);
    }
    // Ticks until a question is active; false after `seconds`.
    bool AdvanceToQuestion(double seconds = 10) {
        const double end = scene->Time() + seconds;
        while (!engine->hasActiveQuestion && scene->Time() < end) Tick();
        return engine->hasActiveQuestion;
    }

    // Prepares a quiz as the play button does and ticks until its first question.
    void StartQuiz() {
        std::string error;
        ASSERT_TRUE(quizdriving::StartQuiz(&error)) << error;
        ASSERT_TRUE(AdvanceToQuestion()) << "no question began";
    }

    void Answer(quizdriving::AnswerKind kind) {
        std::string error;
        ASSERT_TRUE(quizdriving::Answer(kind, &error)) << error;
    }

    // Each character as a key, then "OK".
    void Type(const std::string& keys, bool submit = true) {
        for (char c : keys) EventManager::FireEventWithObject("OnKeypadPressed", std::string(1, c));
        if (submit) EventManager::FireEventWithObject("OnKeypadPressed", std::string("OK"));
    }

    // Makes the given question the active one (through the repeat queue, as the loop asks it).
    void Ask(const QuestionSource& q) {
        engine->hasActiveQuestion = false;
        engine->questionsQueuedForRepeat.push_front(q);
        engine->OnRequestQuestion();
        ASSERT_TRUE(engine->activeQuestion && engine->activeQuestion->identifier == q.identifier);
    }

    // Names of the events delivered since the last ClearRecords, in order, without the
    // key presses themselves.
    std::vector<std::string> EventNames(bool withKeys = false) const {
        std::vector<std::string> names;
        for (const auto& e : fired)
            if (withKeys || (e.name != "OnKeypadPressed" && e.name != "OnAnswerUpdated")) names.push_back(e.name);
        return names;
    }
    int CountFired(const std::string& name) const {
        int n = 0;
        for (const auto& e : fired) n += e.name == name;
        return n;
    }
    const FiredEvent* FirstFired(const std::string& name) const {
        for (const auto& e : fired)
            if (e.name == name) return &e;
        return nullptr;
    }
    void ClearRecords() {
        fired.clear();
        logLines.clear();
    }
    bool Logged(std::string_view text) const {
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // The events queued from position `from` of the bus's queue on: name and delay.
    std::vector<std::pair<std::string, float>> QueuedSince(size_t from) const {
        std::vector<std::pair<std::string, float>> out;
        const auto& q = EventManager::instance->queuedEvents;
        for (size_t i = from; i < q.size(); ++i) out.emplace_back(q[i].eventName, q[i].timeUntilFire);
        return out;
    }
    size_t QueueSize() const { return EventManager::instance->queuedEvents.size(); }

    // Sounds asked for and not yet started (an instance starts on its next frame).
    std::vector<Sound> NewSounds() const {
        std::vector<Sound> out;
        for (AudioInstance* s : audio->GetNode().GetComponentsInChildren<AudioInstance>())
            if (!s->HasStarted()) out.push_back({s->clip ? s->clip->name : "(none)", s->volume});
        return out;
    }

    std::string Stored(const std::string& key) const { return platform.prefs.GetString(key, "<absent>"); }
    int StoredInt(const std::string& key) const { return platform.prefs.GetInt(key, -1); }
    static std::string ProgressKey(const std::string& id) { return "questionProgress_" + id; }

private:
    void Record(std::string_view line) {
        logLines.emplace_back(line);
        constexpr std::string_view prefix = "EventManager firing event with name ";
        if (line.rfind(prefix, 0) != 0) return;
        std::string_view rest = line.substr(prefix.size());
        FiredEvent e{scene ? scene->Time() : 0, std::string(rest), ""};
        if (auto pos = rest.find(" and object "); pos != std::string_view::npos) {
            e.name = std::string(rest.substr(0, pos));
            e.argument = std::string(rest.substr(pos + 12));
        }
        fired.push_back(std::move(e));
    }
    LogSink previousSink;
};

}  // namespace vexla::testing
