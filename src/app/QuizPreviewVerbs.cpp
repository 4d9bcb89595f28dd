/*
 * Registers verbs that build quiz visuals directly in the running scene. Two of them clone a view
 * under the views container's liftHolder; the third makes a short-lived text node and hands it to
 * the particle generator. After building, a verb ticks the driver once, so that a frame runs
 * before the script goes on. Missing scene parts are reported through ctx.Fail.
 */
#include "app/QuizPreviewVerbs.h"

#include <string>

#include "app/ScriptDriver.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/Instantiate.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "platform/Scene.h"
#include "quiz/QuestionManager.h"
#include "quizview/ProgressBarView.h"
#include "quizview/TalkAndLearnView.h"
#include "quizview/TextParticleGenerator.h"
#include "widgets/ViewsContainer.h"

namespace vexla::app {

namespace {

// Null when there is no container or its liftHolder is unset; the verbs test for this before they
// call Instantiate.
Node* ViewsParent() {
    ViewsContainer* container = ViewsContainer::instance;
    return container ? container->liftHolder.Get() : nullptr;
}

// The opening prompt the quiz view gives a new lesson.
std::string OpeningPrompt(const QuestionManager& quiz) {
    // This flag is tested first, so it decides the prompt even when ShouldShowIncorrectAlert()
    // would hold too.
    if (quiz.usedTalkAndLearnReminderInCurrentQuestion) return "Can you remember this times table without a reminder?";
    if (quiz.ShouldShowIncorrectAlert()) return "Press play and try to remember what you hear.";
    return "Incorrect answer. Try to memorise this times table.";
}

}  // namespace

void RegisterQuizPreviewVerbs(ScriptDriver& driver) {
    driver.RegisterVerb("show-progress-bar", {}, [](ScriptContext& ctx) {
        // A bar already on screen counts as success, so repeating the verb adds no second bar and
        // runs no frame.
        if (FindProgressBarViewOnScreen(ctx.GetScene())) return true;
        Node* parent = ViewsParent();
        if (!parent || !Instantiate<ProgressBarView>("ProgressBarView", parent))
            return ctx.Fail("show-progress-bar: the scene cannot build the progress bar");
        ctx.Driver().Tick();
        return true;
    });

    driver.RegisterVerb("show-talk-and-learn", {}, [](ScriptContext& ctx) {
        QuestionManager* quiz = QuestionManager::instance;
        // The order matters, as each test dereferences what the one before it found.
        if (!quiz || !quiz->activeQuestion || !quiz->activeQuestion->isTalkAndLearn)
            return ctx.Fail("show-talk-and-learn: no Talk-and-Learn question is being asked (answer one wrong first)");
        Node* parent = ViewsParent();
        auto* view = parent ? Instantiate<TalkAndLearnView>("TalkAndLearnView", parent) : nullptr;
        if (!view) return ctx.Fail("show-talk-and-learn: the scene cannot build the Talk-and-Learn view");
        view->ShowPrompt(OpeningPrompt(*quiz));
        view->ShowOpeningMenu();
        ctx.Driver().Tick();
        return true;
    });

    driver.RegisterVerb("fly-letters", {{"TEXT", ArgKind::Text, {}}}, [](ScriptContext& ctx) {
        TextParticleGenerator* generator = TextParticleGenerator::instance;
        if (!generator) return ctx.Fail("fly-letters: the scene has no particle generator");
        const std::string& text = ctx.Word(0);
        // An unseen source text where the question stands, a tenth of the screen tall.
        Node* node = ctx.GetScene().CreateNode("FlyLettersSource");
        node->localPosition = {0, ScreenManager::RelativePosToUnitPos({0, 0.25f}).y, -1};
        auto* source = node->AddComponent<TextDrawable>();
        source->font = "fonts/Andika-Regular.ttf";
        source->fontSize = 72;
        source->text = text;
        source->visible = false;
        // Measured after the font, size and text are set, since the height depends on them.
        const float h = source->UnitSize().y;
        // Guards the division: a text with no height keeps its scale. Otherwise the scale is the
        // target over the measured height, so a target of 0.8 units and an h of 2 give 0.4.
        if (h > 0) {
            const float s = ScreenManager::RelativePosToUnitPos({0, 0.08f}).y / h;
            node->localScale = {s, s, 1};
        }
        // The character count goes out before GenerateForText makes the particles it refers to.
        EventManager::FireEventWithObject(events::OnFlagAwaitingParticles, QuestionManager::CharacterCount(text));
        generator->GenerateForText(*source, text, 1);
        // The node has served as the source by now; without this, one more would stay in the scene
        // after each use of the verb.
        ctx.GetScene().Destroy(node);
        ctx.Driver().Tick();
        return true;
    });
}

}  // namespace vexla::app
