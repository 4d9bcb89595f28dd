// One processed answer in a quiz over all tables 1 to 12 (144 questions): "OK" pressed,
// the answer judged, the learning state of every question updated and written, the next
// question chosen, then the frame tick with its end-of-tick commit of the preference store.
// The digits typed before "OK" are not timed.
//
// Arguments: store (0 = in memory, 1 = SQLite file in a temporary directory) and how many
// of the 144 questions are in the learning state (their stored values change with every
// answer, so that many keys are really committed).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "quiz/QuestionManager.h"

namespace {

using namespace vexla;

class QuizOverAllTables {
public:
    QuizOverAllTables(bool onDisk, int learning) : wantsDisk(onDisk) {
        // Log lines are not part of the measure.
        previousSink = SetLogSink([](LogLevel, std::string_view) {});
        if (onDisk) {
            dir = (std::filesystem::temp_directory_path() / "vexla-quiz-bench-XXXXXX").string();
            if (!mkdtemp(dir.data())) {
                dir.clear();
                return;
            }
            store = std::make_unique<SqlitePreferenceStore>(dir + "/prefs.db");
            platform.prefsOverride = store.get();
        }
        IPreferenceStore& prefs = platform.Prefs();
        prefs.SetString("selectedTables", "1,2,3,4,5,6,7,8,9,10,11,12");
        for (int a = 1, n = 0; a <= 12; ++a)
            for (int b = 1; b <= 12; ++b, ++n)
                if (n < learning)
                    // A far gap: the question stays in the learning state, and its gap (so its
                    // stored value) changes with every answer.
                    prefs.SetString("questionProgress_" + QuestionSource::Make(a, b).identifier,
                                    "hasLearningState:1,stepGapUntilNextAsked:100000000,stepGapIndex:0,");

        QuizSceneValues values;
        for (int m = 1; m <= 12; ++m) values.defaultMultiplicands.push_back(m);
        values.stepGaps = {3, 6, 12, 24, 48};
        scene = std::make_unique<Scene>(platform);
        Node* managers = scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<RegisterWithEventManager>();
        engine = managers->AddComponent<QuestionManager>(values);
        scene->Tick(1.0f / 60);
        engine->InitialiseQuiz();
        engine->progressBarCapacity = 1e9f;  // the quiz never ends
        engine->OnRequestQuestion();
        scene->Tick(1.0f / 60);
    }
    ~QuizOverAllTables() {
        scene.reset();
        store.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        SetLogSink(previousSink);
    }
    bool Ok() const { return engine && engine->generatedQuestions.size() == 144 && (!wantsDisk || store); }

    void TypeAnswer() {
        for (char c : engine->activeQuestion->answerText)
            EventManager::FireEventWithObject("OnKeypadPressed", std::string(1, c));
    }
    void SubmitAndTick() {
        EventManager::FireEventWithObject("OnKeypadPressed", kOk);
        scene->Tick(1.0f / 60);
    }

    FakePlatform platform{11};
    std::unique_ptr<SqlitePreferenceStore> store;
    std::unique_ptr<Scene> scene;
    QuestionManager* engine = nullptr;

private:
    inline static const std::string kOk = "OK";
    bool wantsDisk = false;
    std::string dir;
    LogSink previousSink;
};

void BM_ProcessOneAnswer(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    QuizOverAllTables quiz(onDisk, static_cast<int>(state.range(1)));
    if (!quiz.Ok() || (onDisk && !quiz.store->IsPersistent())) {
        state.SkipWithError("could not set up the quiz");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        quiz.TypeAnswer();
        state.ResumeTiming();
        quiz.SubmitAndTick();
    }
    if (!quiz.engine->hasActiveQuestion || quiz.engine->totalQuestionsAnswered < state.iterations())
        state.SkipWithError("answers were not processed");
    state.counters["questions"] = static_cast<double>(quiz.engine->generatedQuestions.size());
}

BENCHMARK(BM_ProcessOneAnswer)
    ->ArgNames({"sqlite", "learning"})
    ->Args({1, 144})  // the target: every question's value changes, all of them committed to disk
    ->Args({1, 20})
    ->Args({1, 0})
    ->Args({0, 144})  // the engine alone, without the database
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
