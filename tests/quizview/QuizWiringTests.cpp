// How the quiz screen's halves meet in the real scene: a right answer's letters fly from the
// keypad's question into the quiz view's progress bar, and a missed fact opens the lesson.
#include <cmath>
#include <cstdlib>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "layout/ScreenManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "quiz/QuizDriving.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadButton.h"
#include "quizview/KeypadHolder.h"
#include "quizview/ProgressBar.h"
#include "quizview/ProgressBarView.h"
#include "quizview/QuizView.h"
#include "quizview/TalkAndLearnInstructionsBar.h"
#include "quizview/TalkAndLearnView.h"
#include "quizview/TextParticle.h"
#include "widgets/RespondToClick.h"
#include "LessonSceneFixture.h"

namespace vexla::testing {
namespace {

// Runs the quiz itself instead of setting questions by hand: SetUp plays up to the first question,
// Type answers it through key events, and Particles collects the letters in flight.
class QuizWiringTest : public LessonSceneTest {
protected:
    // This is done in the constructor because SetUp builds the scene, and the assets folder and
    // clip lengths have to be in place by then.
    QuizWiringTest() {
        // The shipped keypad layouts.
        if (const char* assets = std::getenv("VEXLA_ASSETS")) platform.resources.fallbackDirectory = assets;
        for (const char* id : SceneBuilder::SoundEffectIds()) platform.audio.clipLengths[std::string("sounds/") + id] = 0.2f;
    }

    void SetUp() override {
        // The base builds the scene and finds the quiz, so it runs before StartQuiz. A failed
        // ASSERT in SetUp keeps the test body from running.
        LessonSceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(quizdriving::StartQuiz(&error)) << error;
        RunFor(2);
        ASSERT_TRUE(quiz->hasActiveQuestion);
        ASSERT_NE(QuizView::instance, nullptr);
    }

    // Fires the key events directly, without the on-screen keys and without a tick, so a caller
    // sees the answer's effects as they start. A failed ASSERT leaves only this helper, and the
    // test goes on.
    void Type(quizdriving::AnswerKind kind) {
        std::vector<std::string> keys;
        std::string error;
        ASSERT_TRUE(quizdriving::KeysForAnswer(*quiz, kind, &keys, &error)) << error;
        for (const auto& key : keys) EventManager::FireEventWithObject(events::OnKeypadPressed, key);
    }

    // IsAlive leaves out letters that are destroyed but still listed. The pointers are good only
    // until the letters land, so use them before time moves on.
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
    // For a question reading "7 × 8 = ?" with the answer "56" this is 9 − 1 + 2 = 10. Characters
    // are counted, not bytes: × takes two bytes in UTF-8 but is one letter.
    const int expected = QuestionManager::CharacterCount(QuestionManager::ReadableVersionOfMathsString(asked.questionText)) -
                         1 + QuestionManager::CharacterCount(asked.answerText);

    Type(quizdriving::AnswerKind::Right);
    const std::vector<TextParticle*> letters = Particles();
    ASSERT_EQ(static_cast<int>(letters.size()), expected);
    // Read before any letter lands, since the fill's top rises with the arrivals and would no
    // longer match the letters' targets.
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
    // Each letter adds its share in single precision, so ten shares of 0.1 come to 1.0000001
    // rather than 1, hence the tolerance.
    EXPECT_NEAR(barView->progressBar->filledAmount, 1.0f, 1e-5f);
}

TEST_F(QuizWiringTest, EveryKeyPressPlaysOneSoundTheOneTheQuizGivesIt) {
    KeypadHolder* holder = QuizView::instance->activeKeypad.Get();
    ASSERT_NE(holder, nullptr);
    RunFor(0.5f);
    const std::string right = quiz->activeQuestion->answerText;
    // Presses in order, each by its key's own responder, as a touch does.
    const struct {
        std::string key;
        std::vector<std::string> sounds;
    } presses[] = {
        {"<", {"punchcardClunk"}},       // nothing to delete
        {"OK", {"short_click_deep"}},    // nothing to submit
        {"1", {"short_click"}},          {"2", {"short_click"}}, {"3", {"short_click"}}, {"4", {"short_click"}},
        {"5", {"short_click_deep"}},     // too long: refused
        {"<", {"delete_click"}},         {"<", {"delete_click"}}, {"<", {"delete_click"}}, {"<", {"delete_click"}},
        {right.substr(0, 1), {"short_click"}},
    };
    // The table is one running sequence, not separate cases: "1" to "4" fill the answer, so "5" is
    // refused, and four deletions empty it before the right answer's first character goes in.
    // Moving a row changes the sounds expected after it.
    for (const auto& press : presses) {
        KeypadButton* key = holder->keyBox->FindButton(press.key);
        ASSERT_NE(key, nullptr) << press.key;
        platform.audio.played.clear();
        key->respondToClick->FireMouseDownEvent();
        Tick();
        std::vector<std::string> sounds;
        for (const auto& p : platform.audio.played) sounds.push_back(p.clip);
        // The whole list is compared, so a second sound from one press fails just as a wrong one
        // does.
        EXPECT_EQ(sounds, press.sounds) << "after " << press.key << " (answer " << quiz->activeAnswer << ")";
    }
    // The table has already typed the first character: for "56" this adds only the "6", and for a
    // one-character answer nothing.
    for (size_t i = 1; i < right.size(); ++i) holder->keyBox->FindButton(right.substr(i, 1))->respondToClick->FireMouseDownEvent();
    Tick();
    // "OK" on an answer plays only the answer's own sound.
    platform.audio.played.clear();
    holder->keyBox->FindButton("OK")->respondToClick->FireMouseDownEvent();
    Tick();
    ASSERT_EQ(platform.audio.played.size(), 1u);
    EXPECT_EQ(platform.audio.played[0].clip, "correct_answer_1");
}

// A right answer's letters on each screen of the screenshot scripts.
class LettersOnEveryScreenTest : public LessonSceneTest {
protected:
    // Left empty because BuildOn runs the base SetUp for each screen. Until its first call, scene
    // and quiz are null.
    void SetUp() override {}
};

TEST_F(LettersOnEveryScreenTest, EveryLetterStaysOnScreenAndLandsOnTheFillsTop) {
    for (const TestScreen& s : kTestScreens) {
        BuildOn(s);
        std::string error;
        ASSERT_TRUE(quizdriving::StartQuiz(&error)) << error;
        RunFor(2);
        ASSERT_TRUE(quiz->hasActiveQuestion) << s.name;
        ProgressBarView* barView = QuizView::instance->progressBarView.Get();
        ASSERT_NE(barView, nullptr) << s.name;
        const Camera* camera = nodes.camera->GetComponent<Camera>();
        const Vec2 low = camera->ScreenToWorld({0, 0});
        const Vec2 high = camera->ScreenToWorld(s.pixels);

        std::vector<std::string> keys;
        ASSERT_TRUE(quizdriving::KeysForAnswer(*quiz, quizdriving::AnswerKind::Right, &keys, &error)) << error;
        for (const auto& key : keys) EventManager::FireEventWithObject(events::OnKeypadPressed, key);
        // node turns false when the letter is destroyed, after which letter must not be used.
        // target and last are copies, so the landing can still be checked once the letter is gone.
        struct Flight {
            Ref<Node> node;
            TextParticle* letter;
            Vec3 target, last;
        };
        std::vector<Flight> flights;
        for (Component* c : scene->AllComponents())
            if (auto* p = dynamic_cast<TextParticle*>(c); p && p->IsAlive())
                flights.push_back({Ref<Node>(&p->GetNode()), p, p->endPos, p->GetNode().WorldPosition()});
        ASSERT_FALSE(flights.empty()) << s.name;
        // 120 frames of 1/60 second make 2 seconds, longer than the flights last, so each letter
        // should be gone when the loop ends.
        for (int frame = 0; frame < 120; ++frame) {
            Tick();
            for (Flight& f : flights) {
                if (!f.node) continue;
                f.last = f.node->WorldPosition();
                const Rect drawn = f.letter->text->WorldBounds();
                // The drawn rectangle is tested rather than the centre, so a letter only partly
                // over the edge fails too.
                EXPECT_TRUE(drawn.x >= low.x && drawn.x + drawn.w <= high.x && drawn.y >= low.y &&
                            drawn.y + drawn.h <= high.y)
                    << "'" << f.letter->text->text << "' leaves the screen at frame " << frame << ", " << s.name;
            }
        }
        for (const Flight& f : flights) {
            EXPECT_FALSE(f.node) << s.name;
            // The last frame drawn is within a letter's width of the fill's top.
            EXPECT_LT(std::hypot(f.last.x - f.target.x, f.last.y - f.target.y), 0.25f)
                << "last drawn off the fill's top, " << s.name;
        }
    }
}

TEST_F(QuizWiringTest, MissedFactOpensTheLessonWithItsPromptAndMenu) {
    Type(quizdriving::AnswerKind::Wrong);
    RunFor(5.5f);
    // By now the quiz has moved on from the missed question by itself: the active question has
    // become a Talk-and-Learn one, without any further key press.
    ASSERT_TRUE(quiz->activeQuestion && quiz->activeQuestion->isTalkAndLearn);
    TalkAndLearnView* lesson = QuizView::instance->talkAndLearnView.Get();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->instructionsBar->Prompt(), "Press play and try to remember what you hear.");
    // Button gives null both when the id is not registered and when its node has no BasicButton,
    // so either one fails here.
    for (const char* id : {"playSoundButton", "beginTaLButton", "noSoundButton"}) EXPECT_NE(Button(id), nullptr) << id;
    // The keypad waits for the lesson's countdown.
    EXPECT_FALSE(QuizView::instance->activeKeypad);
}

}  // namespace
}  // namespace vexla::testing
