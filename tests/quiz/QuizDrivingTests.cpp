// The helpers behind the headless driver's quiz verbs: the keys a child would press, and
// clear errors where an answer does not fit the active question.
#include "QuizFixture.h"

namespace vexla::testing {
namespace {

using quizdriving::AnswerKind;

// Checks that an answer kind turns into the right list of keypad keys for the active question, or
// into a readable error. SetUp starts a quiz on small scene values, so a question is already
// active when a test begins. Keys and Error wrap the same KeysForAnswer call, one expecting
// success and the other failure, and AskQuestion swaps in a known fact. Working out the keys
// presses nothing; Answer and Fire are what change the engine.
class QuizDrivingTest : public QuizTest {
protected:
    void SetUp() override {
        platform.prefs.SetString("selectedTables", "7");
        Boot(SmallValues({8}, {3}));
        StartQuiz();
    }
    std::vector<std::string> Keys(AnswerKind kind) {
        std::vector<std::string> keys;
        std::string error;
        // A soft EXPECT, because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns the keys.
        EXPECT_TRUE(quizdriving::KeysForAnswer(*engine, kind, &keys, &error)) << error;
        return keys;
    }
    std::string Error(AnswerKind kind) {
        std::vector<std::string> keys;
        std::string error;
        EXPECT_FALSE(quizdriving::KeysForAnswer(*engine, kind, &keys, &error));
        return error;
    }
    void AskQuestion(const QuestionSource& q) {
        engine->hasActiveQuestion = false;
        Ask(q);
    }
};

TEST_F(QuizDrivingTest, ParsesTheAnswerWords) {
    EXPECT_EQ(quizdriving::ParseAnswerKind("right"), AnswerKind::Right);
    EXPECT_EQ(quizdriving::ParseAnswerKind("wrong"), AnswerKind::Wrong);
    EXPECT_EQ(quizdriving::ParseAnswerKind("idk"), AnswerKind::DontKnow);
    EXPECT_EQ(quizdriving::ParseAnswerKind("sentence"), AnswerKind::Sentence);
    EXPECT_EQ(quizdriving::ParseAnswerKind("commuted"), AnswerKind::Commuted);
    // Words are matched case-sensitively, and an unknown one gives nullopt instead of a default
    // kind.
    EXPECT_EQ(quizdriving::ParseAnswerKind("Right"), std::nullopt);
}

TEST_F(QuizDrivingTest, KeysOfOrdinaryAnswers) {
    AskQuestion(QuestionSource::Make(7, 8));
    EXPECT_EQ(Keys(AnswerKind::Right), (std::vector<std::string>{"5", "6", "OK"}));
    // The wrong answer is derived from the right one: 56 + 1 = 57.
    EXPECT_EQ(Keys(AnswerKind::Wrong), (std::vector<std::string>{"5", "7", "OK"}));
    EXPECT_NE(Error(AnswerKind::Sentence).find("is not a Talk-and-Learn question"), std::string::npos);
    EXPECT_NE(Error(AnswerKind::Commuted).find("is not a Talk-and-Learn question"), std::string::npos);
    // What was typed already is deleted first.
    Type("12", false);
    // Without the two deletes the box would end up as 1256, and the Answer below could not fill
    // the bar.
    EXPECT_EQ(Keys(AnswerKind::Right), (std::vector<std::string>{"<", "<", "5", "6", "OK"}));
    Answer(AnswerKind::Right);
    EXPECT_EQ(engine->currentProgressBarFill, 1);
}

TEST_F(QuizDrivingTest, WrongAnswersKeepTheDigitCount) {
    AskQuestion(QuestionSource::Make(3, 3));
    // 9 + 1 would be 10 and add a digit, so 9 goes down to 8; 0 + 1 keeps one digit, so 0 goes up
    // to 1.
    EXPECT_EQ(Keys(AnswerKind::Wrong), (std::vector<std::string>{"8", "OK"}));
    AskQuestion(QuestionSource::Make(0, 7));
    EXPECT_EQ(Keys(AnswerKind::Wrong), (std::vector<std::string>{"1", "OK"}));
}

TEST_F(QuizDrivingTest, KeysOfTalkAndLearnSentences) {
    AskQuestion(QuestionManager::DuplicateQuestion(QuestionSource::Make(7, 8), true));
    const std::vector<std::string> given{"7", "x", "8", "=", "5", "6", "OK"};
    EXPECT_EQ(Keys(AnswerKind::Sentence), given);
    EXPECT_EQ(Keys(AnswerKind::Right), given);
    EXPECT_EQ(Keys(AnswerKind::Commuted), (std::vector<std::string>{"8", "x", "7", "=", "5", "6", "OK"}));
    EXPECT_EQ(Keys(AnswerKind::Wrong), (std::vector<std::string>{"7", "x", "8", "=", "5", "7", "OK"}));
    EXPECT_NE(Error(AnswerKind::DontKnow).find("has no \"I don't know\" button"), std::string::npos);
}

TEST_F(QuizDrivingTest, DontKnowOnlyOnceOffered) {
    EXPECT_NE(Error(AnswerKind::DontKnow).find("not offered yet"), std::string::npos);
    Advance(20.2);
    // No key stands for this button, so success gives an empty list; the EXPECT_TRUE inside Keys
    // tells it apart from an error.
    EXPECT_TRUE(Keys(AnswerKind::DontKnow).empty());
    Answer(AnswerKind::DontKnow);
    EXPECT_FALSE(engine->hasActiveQuestion);
    EXPECT_EQ(engine->questionsQueuedForRepeat.size(), 1u);
}

TEST_F(QuizDrivingTest, ErrorsWithoutAnActiveQuestionOrAnEngine) {
    Answer(AnswerKind::Wrong);  // the next question comes seconds later
    EXPECT_EQ(Error(AnswerKind::Right), "no question is active");
    std::string error;
    EXPECT_TRUE(quizdriving::Fire("OnQuizComplete", std::nullopt, &error));
    EXPECT_EQ(engine->sequenceCompletionCount, 1);
    EXPECT_TRUE(quizdriving::Fire("OnKeypadPressed", std::string("5"), &error));
    // With no question active the key sets off no further event, so its own record is the last
    // one.
    EXPECT_EQ(fired.back().argument, "5");

    // The engine pointer is stale from here on, so the checks below avoid Keys and Error, which
    // dereference it.
    scene.reset();
    EXPECT_FALSE(quizdriving::StartQuiz(&error));
    EXPECT_NE(error.find("no quiz engine"), std::string::npos);
    EXPECT_FALSE(quizdriving::Answer(AnswerKind::Right, &error));
    EXPECT_FALSE(quizdriving::Fire("OnQuizComplete", std::nullopt, &error));
    EXPECT_NE(error.find("no event bus"), std::string::npos);
}

}  // namespace
}  // namespace vexla::testing
