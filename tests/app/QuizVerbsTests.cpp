// The headless driver's quiz verbs on the whole game (the real scene on the fake platform).
#include "quiz/QuizFixture.h"
#include "app/FakeGameHost.h"
#include "app/QuizVerbs.h"
#include "app/ScriptDriver.h"
#include "platform/ClickArea.h"
#include "widgets/AlertOverlay.h"
#include "widgets/ViewsContainer.h"

namespace vexla::testing {
namespace {

// Quiz scripts are played on a complete game, and the results are read from the question engine,
// the widgets, the saved preferences and the captured log. The constructor registers the quiz
// verbs, after which RunScript loads and runs text on the same game as often as a test needs. A
// later script therefore meets the question, lesson or alert that an earlier one left. Malformed
// arguments are refused at load, while verbs that need a question or a keypad fail when their line
// runs.
class QuizVerbsTest : public ::testing::Test {
protected:
    // Built before the host, so it is already capturing while the game starts up.
    LogCapture log;
    // The lambda is called on the spot, so the options are complete before host, the next member,
    // is built from them.
    app::AppOptions options = [] {
        app::AppOptions o;
        o.assetsDir = AssetsDir();
        o.seed = 3;
        return o;
    }();
    app::FakeGameHost host{options};
    // A step of 0.05 s is 20 frames a second, so "wait 1.6" is 32 frames.
    app::ScriptDriver driver{host, 0.05f};

    QuizVerbsTest() { app::RegisterQuizVerbs(driver); }

    // A script that does not load is not run, and error then holds the load message.
    bool RunScript(const std::string& script, std::string* error) {
        return driver.LoadText(script, "quiz.script", error) && driver.Run(error);
    }
};

TEST_F(QuizVerbsTest, PlaysAQuizThroughTheVerbs) {
    std::string error;
    // One question is answered right. The next is answered wrong, which opens a lesson whose
    // keypad appears on the fired countdown event; its sentence is first typed wrong, then
    // accepted with the factors swapped. A third question is given up with idk and its lesson is
    // finished with the plain sentence.
    ASSERT_TRUE(RunScript("start-quiz\n"
                          "wait 1.6\n"
                          "answer right\n"
                          "answer wrong\n"
                          "wait 5.1\n"
                          "fire OnTalkAndLearnCountdownComplete   # as the lesson does: the keypad comes up\n"
                          "answer wrong     # a wrong sentence is cleared and retried\n"
                          "answer commuted\n"
                          "wait 1.1\n"
                          "wait 21\n"
                          "answer idk\n"
                          "wait 3.1\n"
                          "fire OnTalkAndLearnCountdownComplete\n"
                          "answer sentence\n"
                          "fire OnKeypadPressed 7\n",
                          &error))
        << error;
    QuestionManager* engine = QuestionManager::instance;
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->progressBarCapacity, 10);
    EXPECT_EQ(engine->currentProgressBarFill, 3) << "one right answer, two right sentences";
    // The direct right answer is counted here. The two lesson sentences are counted in
    // talsDeliveredCount instead, though all three fill the progress bar.
    EXPECT_EQ(engine->totalQuestionsAnswered, 1);
    EXPECT_EQ(engine->talsDeliveredCount, 2);
    EXPECT_EQ(engine->GetTotalQuestionsInLearningState(), 2);
    EXPECT_FALSE(engine->hasActiveQuestion) << "the next question comes a second after the sentence";
    EXPECT_TRUE(log.Contains("EventManager firing event with name OnKeypadPressed and object 7"));
    // The default of -1 would show if the count had never been saved.
    EXPECT_EQ(host.Fake().prefs.GetInt("talsDeliveredCount", -1), 2);
}

// Number handlers are driven with int: and float:; anything else stays text, which a
// number handler does not take.
TEST_F(QuizVerbsTest, FireSendsNumbersWithTheirKindAndTextOtherwise) {
    ViewsContainer* container = ViewsContainer::instance;
    ASSERT_NE(container, nullptr);
    std::string error;
    // The script itself succeeds: sending an argument of the wrong kind is not a script error, the
    // handler just does not react.
    ASSERT_TRUE(RunScript("wait 0.1\nfire OnRequestScreenLift 0.25\n", &error)) << error;
    EXPECT_FALSE(container->isLifted) << "text does not reach a float handler";
    ASSERT_TRUE(RunScript("fire OnRequestScreenLift float:0.25\n", &error)) << error;
    EXPECT_TRUE(container->isLifted);
    EXPECT_FLOAT_EQ(container->screenLiftAmount, 0.25f);

    ASSERT_NE(AlertOverlay::instance, nullptr);
    AlertOverlay::instance->ShowAlert("One", false, 60);
    // The first alert takes row 0 under id 1, the number that the script then passes to dismiss
    // it.
    ASSERT_EQ(AlertOverlay::instance->rowOccupants.at(0), 1);
    ASSERT_TRUE(RunScript("fire OnDismissAlert int:1\n", &error)) << error;
    // A free row holds -1.
    EXPECT_EQ(AlertOverlay::instance->rowOccupants.at(0), -1);

    // These are refused at load, before any event is fired: a fraction, an empty number, a value
    // too large for a 32-bit int, a word, and a value beyond the range of a float.
    for (const char* bad : {"fire OnDismissAlert int:1.5", "fire OnDismissAlert int:", "fire OnDismissAlert int:9999999999",
                            "fire OnRequestScreenLift float:x", "fire OnRequestScreenLift float:1e300"}) {
        EXPECT_FALSE(driver.LoadText(bad, "bad.script", &error)) << bad;
        EXPECT_NE(error.find("bad.script:1: fire: NAME [ARG]"), std::string::npos) << error;
        EXPECT_NE(error.find("is not"), std::string::npos) << error;
    }
}

TEST_F(QuizVerbsTest, KeysAreTappedOnTheScreen) {
    std::string error;
    // 9 is typed, < removes it and 4 is typed, which leaves "4".
    ASSERT_TRUE(RunScript("start-quiz\nwait 1.6\ntap-key 9\ntap-key <\ntap-key 4\n", &error)) << error;
    QuestionManager* engine = QuestionManager::instance;
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->activeAnswer, "4");
    // The < key goes through the same event as the digits, hence three.
    EXPECT_EQ(log.Count("EventManager firing event with name OnKeypadPressed and object"), 3u);

    // A key under something else in front cannot be tapped: the touch lands on that.
    Node* cover = host.GetScene().CreateNode("Cover");
    // The lower z puts the cover in front of the keypad, and its size spans the screen. The script
    // waits 0.1 s first, as a click area takes touches from its first frame on.
    cover->localPosition = {0, 0, -9};
    cover->AddComponent<ClickArea>()->size = {1000, 1000};
    ASSERT_TRUE(RunScript("wait 0.1\ntap-key 5\n", &error)) << error;
    EXPECT_EQ(engine->activeAnswer, "4") << "nothing was typed";

    // A covered key is still a tap that went through, so that script passed. A key that the keypad
    // does not have is an error.
    EXPECT_FALSE(RunScript("tap-key =\n", &error));
    EXPECT_NE(error.find("tap-key =: the keypad (layout normal) has no key '='"), std::string::npos) << error;
}

TEST_F(QuizVerbsTest, ScriptErrorsSayWhatIsWrong) {
    std::string error;
    // The word after answer is checked at load, so this needs no game state.
    EXPECT_FALSE(driver.LoadText("answer maybe\n", "bad.script", &error));
    EXPECT_NE(error.find("bad.script:1:"), std::string::npos) << error;
    EXPECT_NE(error.find("'maybe' is not one of right, wrong, idk, sentence, commuted"), std::string::npos) << error;

    EXPECT_FALSE(driver.LoadText("fire\n", "bad.script", &error));
    EXPECT_NE(error.find("fire takes 1 argument"), std::string::npos) << error;

    EXPECT_FALSE(RunScript("wait 0.1\nanswer right\n", &error));
    EXPECT_NE(error.find("quiz.script:2: answer right: no question is active"), std::string::npos) << error;

    // An ordinary question is up after the wait, and sentence is meant for lessons.
    EXPECT_FALSE(RunScript("start-quiz\nwait 1.6\nanswer sentence\n", &error));
    EXPECT_NE(error.find("is not a Talk-and-Learn question"), std::string::npos) << error;

    // A wrong answer: the lesson's sentence has no keypad before its countdown.
    EXPECT_FALSE(RunScript("answer wrong\nwait 5.1\nanswer sentence\n", &error));
    EXPECT_NE(error.find("answer sentence: no keypad is on screen: a Talk-and-Learn sentence is typed once"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace vexla::testing
