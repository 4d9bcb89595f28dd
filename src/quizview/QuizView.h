#pragma once
// The screen on which a quiz is played. For each new question it makes sure the right
// input is on screen (the keypad holder, or the Talk-and-Learn view for a Talk-and-Learn
// question) and that a progress bar exists; it shows and dismisses the quiz's short
// alerts; after the Talk-and-Learn countdown it brings the keypad up for typing the
// sentence. It holds the references through which other parts reach the keypad holder
// and the progress bar view.
#include <string>
#include <string_view>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"
#include "quiz/QuestionManager.h"
#include "quiz/QuestionSource.h"

namespace vexla {

class KeypadHolder;
class ProgressBarView;
class QuestionManager;
class TalkAndLearnView;

// One alert banner: its text, size, enter and leave paths and delays (relative screen
// positions and dimensions), and the UI id it is registered under.
struct QuizAlertBanner {
    const char* text;
    Vec2 size;
    Vec2 enterFrom, enterTo;
    float enterDelay;
    Vec2 leaveFrom, leaveTo;
    float leaveDelay;
    const char* identifier;
};

class QuizView : public CustomBehaviour {
public:
    static QuizView* instance;

    Ref<KeypadHolder> activeKeypad;
    Ref<ProgressBarView> progressBarView;
    Ref<TalkAndLearnView> talkAndLearnView;
    Ref<Node> messagesHolder;
    // The colour of the alerts' words.
    Colour alertTextColour{0.17f, 0.18f, 0.26f, 1};

    void Awake() override;
    void OnDestroy() override;

    void GenerateKeypad(const std::string& presetId);
    void GenerateTalkAndLearnView();
    // The opening prompt of a new Talk-and-Learn view, from the engine's state.
    static std::string OpeningPrompt(const QuestionManager& engine);
    // The quiz engine's way to send a right answer's letters into the progress bar: from the
    // active keypad's question text or its answer box, to the bar of this quiz view.
    static void FlyAnswerLetters(const std::string& text, QuestionManager::LetterSource from);

    void OnQuestionBegan(const QuestionSource& question);
    void OnTalkAndLearnCountdownComplete();
    void OnDismissTalkAndLearn();
    void OnRequestCanYouGoFasterAlert();
    void OnDismissCanYouGoFasterAlert();
    void OnRequestIncorrectAlert();
    void OnDismissIncorrectAlert();
    void OnRequestLetsLearnAlert();
    void OnDismissLetsLearnAlert();

    VEXLA_MESSAGES(QuizView, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnQuestionBegan),
        VEXLA_EVENT_HANDLER(OnTalkAndLearnCountdownComplete),
        VEXLA_EVENT_HANDLER(OnDismissTalkAndLearn),
        VEXLA_EVENT_HANDLER(OnRequestCanYouGoFasterAlert),
        VEXLA_EVENT_HANDLER(OnDismissCanYouGoFasterAlert),
        VEXLA_EVENT_HANDLER(OnRequestIncorrectAlert),
        VEXLA_EVENT_HANDLER(OnDismissIncorrectAlert),
        VEXLA_EVENT_HANDLER(OnRequestLetsLearnAlert),
        VEXLA_EVENT_HANDLER(OnDismissLetsLearnAlert))

private:
    void ShowBanner(const QuizAlertBanner& banner);
    // The view T of a clone of a template under this node, or none (with one error line
    // per template the scene lacks).
    template <class T>
    T* CloneView(const char* templateName, bool& reported);
    bool reportedMissingProgressBar = false;
    bool reportedMissingTalkAndLearn = false;
};

// The banners of the quiz's alerts.
extern const QuizAlertBanner kCorrectBanner;
extern const QuizAlertBanner kCanYouGoFasterBanner;
extern const QuizAlertBanner kIncorrectBanner;
extern const QuizAlertBanner kLetsLearnBanner;

}  // namespace vexla
