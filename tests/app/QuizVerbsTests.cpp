// The headless driver's quiz verbs on the whole game (the real scene on the fake platform).
#include "quiz/QuizFixture.h"
#include "app/FakeGameHost.h"
#include "app/QuizVerbs.h"
#include "app/ScriptDriver.h"

namespace vexla::testing {
namespace {

class QuizVerbsTest : public ::testing::Test {
protected:
    LogCapture log;
    app::AppOptions options = [] {
        app::AppOptions o;
        o.assetsDir = AssetsDir();
        o.seed = 3;
        return o;
    }();
    app::FakeGameHost host{options};
    app::ScriptDriver driver{host, 0.05f};

    QuizVerbsTest() { app::RegisterQuizVerbs(driver); }

    bool RunScript(const std::string& script, std::string* error) {
        return driver.LoadText(script, "quiz.script", error) && driver.Run(error);
    }
};

TEST_F(QuizVerbsTest, PlaysAQuizThroughTheVerbs) {
    std::string error;
    ASSERT_TRUE(RunScript("start-quiz\n"
                          "wait 1.6\n"
                          "answer right\n"
                          "answer wrong\n"
                          "wait 5.1\n"
                          "answer wrong     # a wrong sentence is cleared and retried\n"
                          "answer commuted\n"
                          "wait 1.1\n"
                          "wait 21\n"
                          "answer idk\n"
                          "wait 3.1\n"
                          "answer sentence\n"
                          "fire OnKeypadPressed 7\n",
                          &error))
        << error;
    QuestionManager* engine = QuestionManager::instance;
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->progressBarCapacity, 10);
    EXPECT_EQ(engine->currentProgressBarFill, 3) << "one right answer, two right sentences";
    EXPECT_EQ(engine->totalQuestionsAnswered, 1);
    EXPECT_EQ(engine->talsDeliveredCount, 2);
    EXPECT_EQ(engine->GetTotalQuestionsInLearningState(), 2);
    EXPECT_FALSE(engine->hasActiveQuestion) << "the next question comes a second after the sentence";
    EXPECT_TRUE(log.Contains("EventManager firing event with name OnKeypadPressed and object 7"));
    EXPECT_EQ(host.Fake().prefs.GetInt("talsDeliveredCount", -1), 2);
}

TEST_F(QuizVerbsTest, ScriptErrorsSayWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(driver.LoadText("answer maybe\n", "bad.script", &error));
    EXPECT_NE(error.find("bad.script:1:"), std::string::npos) << error;
    EXPECT_NE(error.find("'maybe' is not one of right, wrong, idk, sentence, commuted"), std::string::npos) << error;

    EXPECT_FALSE(driver.LoadText("fire\n", "bad.script", &error));
    EXPECT_NE(error.find("fire takes 1 argument"), std::string::npos) << error;

    EXPECT_FALSE(RunScript("wait 0.1\nanswer right\n", &error));
    EXPECT_NE(error.find("quiz.script:2: answer right: no question is active"), std::string::npos) << error;

    EXPECT_FALSE(RunScript("start-quiz\nwait 1.6\nanswer sentence\n", &error));
    EXPECT_NE(error.find("is not a Talk-and-Learn question"), std::string::npos) << error;
}

}  // namespace
}  // namespace vexla::testing
