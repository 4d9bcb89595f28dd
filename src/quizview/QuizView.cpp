/*
 * Reacts to quiz events by creating, reusing or dropping the views a question needs.
 * OnQuestionBegan picks the keypad or the Talk-and-Learn view; in the latter case the keypad
 * follows when the countdown ends. Views are held in references that double as guards, so a
 * creation call with a live view does nothing. Alerts take another path: ShowBanner registers a
 * banner under the identifier in its listing, and the matching dismiss handler finds it through
 * the registry by that same identifier.
 */
#include "quizview/QuizView.h"

#include "core/Instantiate.h"
#include "core/PrefabManager.h"
#include "layout/UIRegistry.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "quiz/QuestionManager.h"
#include "quizview/AnswerBox.h"
#include "quizview/KeypadHolder.h"
#include "quizview/ProgressBarView.h"
#include "quizview/TalkAndLearnView.h"
#include "quizview/TextParticleGenerator.h"
#include "tween/Tween.h"
#include "widgets/TextBanner.h"

namespace vexla {

QuizView* QuizView::instance = nullptr;

// Each banner enters from one safe-area width to the left and rises away when dismissed.
const QuizAlertBanner kCorrectBanner{"Correct!", {0.75f, 0.2f}, {-1, 0.15f}, {0, 0.15f}, 0,
                                     {0, 0.15f}, {0, 1}, 0, "correctBanner"};
// Shown together with kCorrectBanner: it sits lower, at -0.15 against 0.15, and starts 0.25 later
// both when entering and when leaving.
const QuizAlertBanner kCanYouGoFasterBanner{"Let's practise it so you can answer faster",
                                            {0.75f, 0.3f}, {-1, -0.15f}, {0, -0.15f}, 0.25f,
                                            {0, -0.15f}, {0, 0.7f}, 0.25f, "canYouGoFasterBanner"};
const QuizAlertBanner kIncorrectBanner{"Incorrect", {0.75f, 0.2f}, {-1, 0}, {0, 0}, 0,
                                       {0, 0}, {0, 0.7f}, 0, "incorrectBanner"};
// Same size and paths as kIncorrectBanner, so the two would cover each other if shown at once.
const QuizAlertBanner kLetsLearnBanner{"Let's learn it...", {0.75f, 0.2f}, {-1, 0}, {0, 0}, 0,
                                       {0, 0}, {0, 0.7f}, 0, "letsLearnBanner"};

void QuizView::Awake() { instance = this; }

void QuizView::OnDestroy() {
    if (instance == this) instance = nullptr;
}

template <class T>
T* QuizView::CloneView(const char* templateName, bool& reported) {
    PrefabManager* prefabs = PrefabManager::instance;
    // The template is looked up first so that a missing one is logged by name. The flag belongs to
    // the caller and is not reset, so later questions that try again stay quiet.
    if (!prefabs || !prefabs->GetPrefab(templateName)) {
        if (!reported) LogError(std::string("QuizView: the scene has no object template ") + templateName);
        reported = true;
        return nullptr;
    }
    return Instantiate<T>(templateName, &GetNode());
}

void QuizView::GenerateKeypad(const std::string& presetId) {
    // A live keypad is kept with the preset it has; a request for another preset changes nothing
    // until the reference is empty.
    if (activeKeypad) return;
    if (KeypadHolder* holder = Instantiate<KeypadHolder>("KeypadHolder", &GetNode())) {
        activeKeypad = holder;
        holder->ApplyLayout(presetId);
    }
}

std::string QuizView::OpeningPrompt(const QuestionManager& engine) {
    // Tested in order of priority: a reminder used in the current question decides the prompt,
    // whatever the alert state is.
    if (engine.usedTalkAndLearnReminderInCurrentQuestion) return "Can you remember this times table without a reminder?";
    if (engine.ShouldShowIncorrectAlert()) return "Press play and try to remember what you hear.";
    return "Incorrect answer. Try to memorise this times table.";
}

void QuizView::GenerateTalkAndLearnView() {
    if (talkAndLearnView) return;
    TalkAndLearnView* view = CloneView<TalkAndLearnView>("TalkAndLearnView", reportedMissingTalkAndLearn);
    if (!view) return;
    talkAndLearnView = view;
    view->ShowPrompt(QuestionManager::instance ? OpeningPrompt(*QuestionManager::instance)
                                               : "Press play and try to remember what you hear.");
    view->ShowOpeningMenu();
}

void QuizView::OnQuestionBegan(const QuestionSource& question) {
    Log("QuizView.OnQuestionBegan: " + question.identifier);
    if (question.isTalkAndLearn) GenerateTalkAndLearnView();
    else GenerateKeypad("normal");
    // Runs for both kinds of question, and tries again on the next one if no view could be made.
    if (!progressBarView) progressBarView = CloneView<ProgressBarView>("ProgressBarView", reportedMissingProgressBar);
}

void QuizView::FlyAnswerLetters(const std::string& text, QuestionManager::LetterSource from) {
    TextParticleGenerator* generator = TextParticleGenerator::instance;
    // A static method has no view of its own, so it goes through instance and gives up quietly
    // when there is no view, keypad or generator.
    KeypadHolder* holder = instance ? instance->activeKeypad.Get() : nullptr;
    if (!generator || !holder) return;
    const TextDrawable* source = nullptr;
    if (from == QuestionManager::LetterSource::QuestionText) source = holder->questionText.Get();
    else if (const AnswerBox* box = holder->answerBox.Get()) source = box->answerTextHolder.Get();
    if (source) generator->GenerateForText(*source, text, 1);
}

void QuizView::OnTalkAndLearnCountdownComplete() { GenerateKeypad("talkAndLearn"); }

void QuizView::OnDismissTalkAndLearn() {
    TalkAndLearnView* view = talkAndLearnView.Get();
    if (!view) return;
    GetScene().Destroy(&view->GetNode(), 1.0f);
    // Clearing the reference at once lets the next Talk-and-Learn question build a new view.
    talkAndLearnView = nullptr;
}

void QuizView::ShowBanner(const QuizAlertBanner& b) {
    // Banners go under messagesHolder when it is set, otherwise directly under this view.
    Node* parent = messagesHolder ? messagesHolder.Get() : &GetNode();
    TextBanner* banner = Instantiate<TextBanner>("TextBanner", parent);
    if (!banner) return;
    // Dark letters read on the sky and on its clouds alike.
    if (TextDrawable* text = banner->targetTextDrawable.Get()) text->colour = alertTextColour;
    banner->ApplyText(b.text);
    banner->ApplySize(b.size);
    banner->ApplyEnterTween(b.enterFrom, b.enterTo);
    // The apply call takes only the two positions, so the delay is written to the tween itself.
    if (Tween* enter = banner->GetTween("enter")) enter->delay = b.enterDelay;
    banner->ApplyLeaveTween(b.leaveFrom, b.leaveTo);
    if (Tween* leave = banner->GetTween("leave")) leave->delay = b.leaveDelay;
    banner->ActivateLineBreaks();
    banner->SetUIRegistryID(b.identifier);
}

namespace {
void Dismiss(const QuizAlertBanner& banner) {
    if (UIRegistry::instance) UIRegistry::instance->Dismiss(banner.identifier);
}
}  // namespace

void QuizView::OnRequestCanYouGoFasterAlert() {
    ShowBanner(kCorrectBanner);
    ShowBanner(kCanYouGoFasterBanner);
}

void QuizView::OnDismissCanYouGoFasterAlert() {
    Dismiss(kCorrectBanner);
    Dismiss(kCanYouGoFasterBanner);
}

void QuizView::OnRequestIncorrectAlert() { ShowBanner(kIncorrectBanner); }
void QuizView::OnDismissIncorrectAlert() { Dismiss(kIncorrectBanner); }
void QuizView::OnRequestLetsLearnAlert() { ShowBanner(kLetsLearnBanner); }
void QuizView::OnDismissLetsLearnAlert() { Dismiss(kLetsLearnBanner); }

}  // namespace vexla
