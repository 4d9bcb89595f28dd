// One whole quiz played on the quiz engine, reported through the JSONL sink: what the
// outbox holds, line by line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "analytics/ABTestManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/PromoCodeManager.h"
#include "core/EventManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/analytics/JsonlAnalyticsService.h"
#include "platform/fake/FakePlatform.h"
#include "quiz/QuestionManager.h"

namespace vexla::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Holds the sink's readiness check until the test lets it run; passes everything else on.
class GatedService : public IAnalyticsService {
public:
    // The inner sink has its path from the start, so what is passed on before the release can
    // already land in the outbox.
    explicit GatedService(std::string path) : inner(std::move(path)) {}
    // Keeps the callback and answers nothing, so whoever asked stays unready until Release. A
    // second call would replace the callback held from the first.
    void CheckAndFixDependenciesAsync(ReadyCallback done) override { held = std::move(done); }
    // Hands the held callback to the real check, which answers it later on the sink's own thread.
    // The callback is moved out, so one Release serves one check, and the check must have been
    // asked for first.
    void Release() { inner.CheckAndFixDependenciesAsync(std::move(held)); }
    // Events go through even while the check is held. A line missing from the outbox before the
    // release was therefore held back by the caller and not by this wrapper.
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& p) override { inner.LogEvent(name, p); }
    void LogEvent(const std::string& name) override { inner.LogEvent(name); }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        inner.SetUserProperty(name, value);
    }
    JsonlAnalyticsService inner;

private:
    ReadyCallback held;
};

// Builds a scene with the event, analytics, A/B test, promo code and quiz managers on a fake
// platform whose sink is gated. The raw pointers refer to components of the scene, so they must
// not be used once TearDown has reset it.
class QuizOutboxTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests within one process share it, which is why SetUp clears it first.
    fs::path dir = fs::temp_directory_path() / ("vexla-outbox-" + std::to_string(::getpid()));
    fs::path outbox = dir / "analytics.jsonl";
    FakePlatform platform;
    // Shared with the platform; the test keeps its own reference to call Release.
    std::shared_ptr<GatedService> service;
    std::unique_ptr<Scene> scene;
    AnalyticsManager* analytics = nullptr;
    PromoCodeManager* promo = nullptr;
    QuestionManager* quiz = nullptr;

    void SetUp() override {
        // Old lines left in the folder would be counted by Lines.
        fs::remove_all(dir);
        service = std::make_shared<GatedService>(outbox.string());
        platform.SetAnalytics(service);
        // A single table, so the reports are expected to give a count of 1, a minimum and maximum
        // of 2 and the text "2".
        platform.prefs.SetString("selectedTables", "2");
        platform.device.deviceId = "device-7";

        QuizSceneValues values;
        values.defaultMultiplicands = {3, 4};
        values.stepGaps = {2, 4};
        // The quiz is three answers long: the wrong one fills none, then the Talk-and-Learn answer
        // and two right ones fill the three. That makes four question_answered lines in all.
        values.questionCountStart = 3;  // the right Talk-and-Learn answer fills one too
        values.questionCountEnd = 3;

        ABTestSettings pinned;
        pinned.testId = "speed";
        pinned.stringOptions = {"slow", "fast"};
        pinned.defaultOption = "fast";
        // Fixed to the default, so each run reports the same selection and its property line can
        // be compared as exact text.
        pinned.shouldFixToDefault = true;

        scene = std::make_unique<Scene>(platform);
        Node* managers = scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<RegisterWithEventManager>();
        analytics = managers->AddComponent<AnalyticsManager>();
        // Gives the pack name that quiz_began must carry as selected_pack.
        analytics->selectedPackSource = [] { return std::string("animals"); };
        managers->AddComponent<ABTestManager>(std::vector<ABTestSettings>{pinned});
        promo = managers->AddComponent<PromoCodeManager>();
        quiz = managers->AddComponent<QuestionManager>(values);
    }

    void TearDown() override {
        // The scene goes first, while the platform and the sink its components use still exist.
        // Both references to the sink are then dropped before its folder is removed.
        scene.reset();
        platform.SetAnalytics(nullptr);
        service.reset();
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(dir, ec);
    }

    void Tick(float dt = 0.1f) { scene->Tick(dt); }

    // Ticks until the condition holds; false after `seconds` of game time.
    template <class Pred>
    bool TickUntil(Pred pred, float seconds = 20) {
        // The condition is tested before each tick, so one that already holds costs no game time.
        for (float t = 0; t < seconds; t += 0.1f) {
            if (pred()) return true;
            Tick();
        }
        // The last tick of the loop has not been followed by a test yet.
        return pred();
    }

    // Presses one key per character and then OK, which is a single key: "9x9=1" becomes 9, x, 9,
    // =, 1, OK. The text is read to its end before OK, so callers may pass the active question's
    // own answerText even though OK can bring on another question.
    void Type(const std::string& keys) {
        for (char c : keys) quiz->OnKeypadPressed(std::string(1, c));
        quiz->OnKeypadPressed("OK");
    }

    // Reads the file from the top on each call, while the sink may still have it open. A file that
    // does not exist yet gives no lines.
    std::vector<json> Lines() const {
        std::vector<json> out;
        std::ifstream in(outbox);
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a malformed line becomes a discarded value, so the check
            // below can print the line itself.
            out.push_back(json::parse(line, nullptr, false));
            EXPECT_FALSE(out.back().is_discarded()) << line;
        }
        return out;
    }
};

// The parameters of an event line as name → value, checking the kind of each.
json Params(const json& line, const std::map<std::string, std::string>& expectedKinds) {
    json byName = json::object();
    for (const auto& p : line.at("parameters")) {
        const std::string name = p.at("name");
        auto kind = expectedKinds.find(name);
        EXPECT_TRUE(kind != expectedKinds.end()) << "unexpected parameter " << name;
        if (kind != expectedKinds.end()) {
            EXPECT_EQ(p.at("kind"), kind->second) << name;
        }
        byName[name] = p.at("value");
    }
    // Unexpected names have failed above, so equal sizes mean that no expected parameter is
    // missing. A name that came twice counts once here, as the later value replaces the earlier.
    EXPECT_EQ(byName.size(), expectedKinds.size()) << line.dump();
    return byName;
}

// Shared by the wrong, Talk-and-Learn and right answers, which must all carry the full set.
// Yes-or-no values such as answer_was_correct are integers, 0 or 1.
const std::map<std::string, std::string> kQuestionAnsweredKinds = {
    {"quiz_id", "text"},          {"question_index", "integer"},        {"user_identifier", "text"},
    {"selected_table_count", "integer"}, {"selected_table_max", "integer"}, {"selected_table_min", "integer"},
    {"selected_tables", "text"},  {"question_id", "text"},               {"question_duration", "float"},
    {"answer_was_correct", "integer"}, {"answer_was_timed_out", "integer"}, {"answer_was_in_training", "integer"},
    {"answer_given", "text"},     {"training_step_index", "integer"},    {"training_step_gap", "integer"},
    {"question_is_TaL", "integer"}, {"answer_timestamp", "text"}};

// Sends events while the sink is held, releases it, plays a quiz of one wrong, one Talk-and-Learn
// and two right answers, then reads the outbox once and checks order first and contents after.
TEST_F(QuizOutboxTest, AQuizIsReportedInFullOnceTheServiceIsReady) {
    // Before the service is ready: only the promo code event and events without
    // parameters reach the outbox.
    Tick();  // first frame: the user type is announced 0.1 s later, to nobody
    Tick();
    // Dropped and not queued: no screen view turns up among the events at the end, after the
    // release.
    analytics->SendScreenViewEvent("TITLE_SCREEN");
    promo->AddPromoCode("schoolCode", "ABC", false, true, true);
    analytics->SendEventWithoutMetrics("visit_feedback_url");
    quiz->InitialiseQuiz();  // an early quiz_began is dropped too
    // The two lines are the promo code and the feedback visit. The count also shows that no user
    // property has been written so far.
    ASSERT_EQ(Lines().size(), 2u);

    service->Release();
    // The check runs on the sink's thread: wait for it in real time (bounded).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The scene is not ticked here, so game time stands still however long the sink's thread
    // takes.
    while (!analytics->serviceIsReady() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(analytics->serviceIsReady());

    quiz->InitialiseQuiz();
    // Read after the restart, so it belongs to the quiz whose quiz_began does get through.
    const std::string quizId = quiz->quizId;
    EventManager::FireEvent("OnRequestQuestion");
    ASSERT_TRUE(quiz->hasActiveQuestion);
    // A copy, because activeQuestion moves on with the quiz while the identifier is still needed
    // for the checks at the end.
    const QuestionSource first = *quiz->activeQuestion;
    Type("1");  // wrong

    // The wrong answer brings the same question back as Talk-and-Learn, after some game time.
    ASSERT_TRUE(TickUntil([&] { return quiz->hasActiveQuestion; }));
    ASSERT_TRUE(quiz->activeQuestion->isTalkAndLearn);
    // Leaves the question active and counts as an attempt, hence the TaL_attempt_count of 2 below.
    Type("9x9=1");             // a wrong sentence: no report
    Type(quiz->activeQuestion->answerText);  // the right one

    ASSERT_TRUE(TickUntil([&] { return quiz->hasActiveQuestion; }));
    Type(quiz->activeQuestion->answerText);  // right in time
    // No tick is needed here: after an answer in time the next question is there at once.
    ASSERT_TRUE(quiz->hasActiveQuestion);
    Type(quiz->activeQuestion->answerText);  // right in time: the quiz is complete
    ASSERT_TRUE(TickUntil([&] { return platform.prefs.GetInt("sequenceCompletionCount", 0) == 1; }, 1));
    // The condition never holds, so this just runs the clock and its false result is ignored.
    TickUntil([] { return false; }, 6);  // the device id goes out 5 s after the first frame

    const auto lines = Lines();
    std::vector<std::string> events, properties;
    // Events and user properties are split into two lists, each in file order, so how the two
    // kinds interleave does not matter.
    for (const auto& l : lines) {
        EXPECT_TRUE(l.contains("time"));
        if (l.contains("event")) events.push_back(l.at("event"));
        else properties.push_back(l.at("user_property").get<std::string>() + "=" + l.at("value").get<std::string>());
    }
    // The Talk-and-Learn answer gives two lines, question_answered and then TaL_answered. One
    // quiz_began stands for two InitialiseQuiz calls, as the early one was dropped.
    EXPECT_EQ(events, (std::vector<std::string>{"submit_promo_code", "visit_feedback_url", "quiz_began",
                                                 "question_answered", "question_answered", "TaL_answered",
                                                 "question_answered", "question_answered", "quiz_ended"}));
    // The device id goes out 5 s of game time after the first frame, wherever the quiz is then.
    const auto device = std::find(properties.begin(), properties.end(), "device_unique_id=device-7");
    ASSERT_NE(device, properties.end());
    properties.erase(device);
    // The total stops at 2 although four question_answered lines were written, so not every
    // reported answer raises it.
    EXPECT_EQ(properties, (std::vector<std::string>{"ab_test_selection=0:fast", "total_questions_answered=1",
                                                     "total_questions_answered=2", "sequences_completed=1"}));

    // Finds the nth line of an event, counting from 0. The counter moves on a matching name alone,
    // because && skips seen++ otherwise; property lines have no "event" and read as "". When
    // nothing matches, the null value returned makes Params throw at its first lookup.
    auto eventLine = [&](const std::string& name, int nth) {
        int seen = 0;
        for (const auto& l : lines)
            if (l.value("event", "") == name && seen++ == nth) return l;
        ADD_FAILURE() << name << " #" << nth;
        return json();
    };

    EXPECT_EQ(Params(eventLine("submit_promo_code", 0), {{"promo_code_used", "text"}}).at("promo_code_used"),
              "schoolCode:ABC");

    const json began = Params(eventLine("quiz_began", 0),
                              {{"quiz_id", "text"}, {"selected_pack", "text"}, {"user_identifier", "text"},
                               {"selected_table_count", "integer"}, {"selected_table_max", "integer"},
                               {"selected_table_min", "integer"}, {"selected_tables", "text"},
                               {"questions_in_learning_state", "integer"}});
    EXPECT_EQ(began.at("quiz_id"), quizId);
    EXPECT_EQ(began.at("selected_pack"), "animals");
    EXPECT_EQ(began.at("user_identifier"), analytics->uniqueIdentifier);
    EXPECT_EQ(began.at("selected_table_count"), 1);
    EXPECT_EQ(began.at("selected_table_max"), 2);
    EXPECT_EQ(began.at("selected_table_min"), 2);
    EXPECT_EQ(began.at("selected_tables"), "2");

    const json wrong = Params(eventLine("question_answered", 0), kQuestionAnsweredKinds);
    EXPECT_EQ(wrong.at("quiz_id"), quizId);
    EXPECT_EQ(wrong.at("question_id"), first.identifier);
    EXPECT_EQ(wrong.at("answer_given"), "1");
    EXPECT_EQ(wrong.at("answer_was_correct"), 0);
    EXPECT_EQ(wrong.at("answer_was_timed_out"), 0);
    EXPECT_EQ(wrong.at("answer_was_in_training"), 0);
    // Outside training the gap is sent as -1 and not left out, since the full set of parameters is
    // required.
    EXPECT_EQ(wrong.at("training_step_gap"), -1);
    EXPECT_EQ(wrong.at("question_is_TaL"), 0);
    // An exact text can be expected because the time comes from the fake platform, not from the
    // machine's clock.
    EXPECT_EQ(wrong.at("answer_timestamp"), "2027-01-15 08:00:00");

    const json tal = Params(eventLine("question_answered", 1), kQuestionAnsweredKinds);
    EXPECT_EQ(tal.at("question_id"), first.identifier + ",TAL");
    EXPECT_EQ(tal.at("answer_was_correct"), 1);
    // A right Talk-and-Learn answer is still reported as timed out, unlike the right answers
    // further down.
    EXPECT_EQ(tal.at("answer_was_timed_out"), 1);
    EXPECT_EQ(tal.at("question_is_TaL"), 1);
    // The Talk-and-Learn round takes an index of its own, directly after the question it repeats.
    EXPECT_EQ(tal.at("question_index"), wrong.at("question_index").get<int>() + 1);

    const json lesson = Params(eventLine("TaL_answered", 0),
                               {{"quiz_id", "text"}, {"question_index", "integer"}, {"user_identifier", "text"},
                                {"selected_table_count", "integer"}, {"selected_table_max", "integer"},
                                {"selected_table_min", "integer"}, {"selected_tables", "text"},
                                {"question_id", "text"}, {"question_duration", "float"},
                                {"TaL_attempt_count", "integer"}, {"TaL_used_text", "integer"}});
    EXPECT_EQ(lesson.at("question_id"), first.identifier + ",TAL");
    EXPECT_EQ(lesson.at("TaL_attempt_count"), 2);
    EXPECT_EQ(lesson.at("TaL_used_text"), 0);

    // Numbers 0 and 1 were the wrong and the Talk-and-Learn answer.
    for (int nth : {2, 3}) {
        const json right = Params(eventLine("question_answered", nth), kQuestionAnsweredKinds);
        EXPECT_EQ(right.at("answer_was_correct"), 1);
        EXPECT_EQ(right.at("answer_was_timed_out"), 0);
        EXPECT_EQ(right.at("question_is_TaL"), 0);
    }

    const json ended = Params(eventLine("quiz_ended", 0),
                              {{"quiz_id", "text"}, {"selected_pack", "text"}, {"selected_table_count", "integer"},
                               {"selected_table_max", "integer"}, {"selected_table_min", "integer"},
                               {"selected_tables", "text"}, {"questions_in_learning_state", "integer"},
                               {"change_in_questions_in_learning_state", "integer"},
                               {"proportion_fast_correct", "float"}, {"proportion_incorrect", "float"},
                               {"proportion_slow_correct", "float"}, {"total_TaL", "integer"},
                               {"quiz_duration", "float"}, {"avg_incorrect_duration", "float"},
                               {"avg_fast_correct_duration", "float"}, {"avg_slow_correct_duration", "float"}});
    EXPECT_EQ(ended.at("quiz_id"), quizId);
    EXPECT_EQ(ended.at("total_TaL"), 1);
    // Three answers count here, two fast and one wrong; the Talk-and-Learn one is left out, or the
    // shares would be quarters. Narrowing to float drops the extra digits of the parsed double, so
    // the comparison can be exact.
    EXPECT_EQ(static_cast<float>(ended.at("proportion_fast_correct").get<double>()), 2.0f / 3.0f);
    EXPECT_EQ(static_cast<float>(ended.at("proportion_incorrect").get<double>()), 1.0f / 3.0f);
    EXPECT_EQ(ended.at("proportion_slow_correct"), 0.0);
    // JSON has no number for NaN, so the value is text although its kind is still "float".
    EXPECT_EQ(ended.at("avg_slow_correct_duration"), "NaN");  // no slow right answers
    EXPECT_GT(ended.at("quiz_duration").get<double>(), 0.0);
}

}  // namespace
}  // namespace vexla::testing
