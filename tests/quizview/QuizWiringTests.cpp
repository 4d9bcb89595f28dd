// How the quiz screen's halves meet in the real scene: a right answer's letters fly from the
// keypad's question into the quiz view's progress bar, and a missed fact opens the lesson.
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/Drawables.h"
#include "quiz/QuizDriving.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadHolder.h"
#include "quizview/ProgressBar.h"
#include "quizview/ProgressBarView.h"
#include "quizview/QuizView.h"
#include "quizview/TalkAndLearnInstructionsBar.h"
#include "quizview/TalkAndLearnView.h"
#include "quizview/TextParticle.h"
#include "LessonSceneFixture.h"

namespace vexla::testing {
namespace {

class QuizWiringTest : public LessonSceneTest {
protected:
    void SetUp() override {
        LessonSceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(quizdriving::StartQuiz(&error)) << error;
        RunFor(2);
        ASSERT_TRUE(quiz->hasActiveQuestion);
        ASSERT_NE(QuizView::instance, nullptr);
    }

    void Type(quizdriving::AnswerKind kind) {
        std::vector<std::string> keys;
        std::string error;
        ASSERT_TRUE(quizdriving::KeysForAnswer(*quiz, kind, &keys, &error)) << error;
        for (const auto& key : keys) EventManager::FireEventWithObject(events::OnKeypadPressed, key);
    }

    std::vector<TextParticle*> Particles() const {
        std::vector<TextParticle*> out;
        for (Component* c : scene->AllComponents())
            if (auto* p = dynamic_cast<TextParticle*>(c); p && p->IsAlive()) out.push_back(p);
        return out;
    }
};

TEST_F(QuizWiringTest, RightAnswerLettersFlyFromTheQuestionIntoTheQuizBar) {
    KeypadHolder* holder = QuizView::instance->activeKeypad.Get();
    ProgressBarView* barView = QuizView::instance->progressBarView.Get();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(barView, nullptr);
    const float questionY = holder->questionText->GetNode().WorldPosition().y;
    // "?" gives way to the answer: one letter for each character of the answered sentence.
    const QuestionSource asked = *quiz->activeQuestion;
    const int expected = QuestionManager::CharacterCount(QuestionManager::ReadableVersionOfMathsString(asked.questionText)) -
                         1 + QuestionManager::CharacterCount(asked.answerText);

    Type(quizdriving::AnswerKind::Right);
    const std::vector<TextParticle*> letters = Particles();
    ASSERT_EQ(static_cast<int>(letters.size()), expected);
    const Vec3 top = barView->GetWorldPositionOfTop();
    for (const TextParticle* letter : letters) {
        EXPECT_NEAR(letter->startPos.y, questionY, 1e-4f);
        EXPECT_NEAR(letter->endPos.x, top.x, 1e-4f);
        EXPECT_NEAR(letter->endPos.y, top.y, 1e-4f);
        // In front of the keys they rise past.
        EXPECT_LT(letter->startPos.z, holder->keyBox->GetNode().WorldPosition().z);
    }

    // All arrived: one answer's worth of fill in the bar the quiz view holds.
    RunFor(1.5f);
    EXPECT_TRUE(Particles().empty());
    EXPECT_NEAR(barView->progressBar->filledAmount, 1.0f, 1e-5f);
}

TEST_F(QuizWiringTest, MissedFactOpensTheLessonWithItsPromptAndMenu) {
    Type(quizdriving::AnswerKind::Wrong);
    RunFor(5.5f);
    ASSERT_TRUE(quiz->activeQuestion && quiz->activeQuestion->isTalkAndLearn);
    TalkAndLearnView* lesson = QuizView::instance->talkAndLearnView.Get();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->instructionsBar->Prompt(), "Press play and try to remember what you hear.");
    for (const char* id : {"playSoundButton", "beginTaLButton", "noSoundButton"}) EXPECT_NE(Button(id), nullptr) << id;
    // The keypad waits for the lesson's countdown.
    EXPECT_FALSE(QuizView::instance->activeKeypad);
}

}  // namespace
}  // namespace vexla::testing
