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
#include "quiz/QuestionSource.h"

namespace vexla {

class KeypadHolder;
class QuestionManager;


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

    // Node messages the Talk-and-Learn view answers: its opening prompt (a string), then
    // its opening menu.
    static constexpr std::string_view kShowPrompt = "ShowPrompt";
    static constexpr std::string_view kShowOpeningMenu = "ShowOpeningMenu";

    Ref<KeypadHolder> activeKeypad;
    // The nodes of the progress bar view and of the Talk-and-Learn view (their root
    // components are those views), or none.
    Ref<Node> progressBarView;
    Ref<Node> talkAndLearnView;
    Ref<Node> messagesHolder;
    // The colour of the alerts' words.
    Colour alertTextColour{0.17f, 0.18f, 0.26f, 1};

    void Awake() override;
    void OnDestroy() override;

    void GenerateKeypad(const std::string& presetId);
    void GenerateTalkAndLearnView();
    // The opening prompt of a new Talk-and-Learn view, from the engine's state.
    static std::string OpeningPrompt(const QuestionManager& engine);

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
    // A clone of a view template under this node, or none (with one error line per
    // template the scene lacks).
    Node* CloneView(const char* templateName);
    bool reportedMissingProgressBar = false;
    bool reportedMissingTalkAndLearn = false;
};

// The banners of the quiz's alerts.
extern const QuizAlertBanner kCorrectBanner;
extern const QuizAlertBanner kCanYouGoFasterBanner;
extern const QuizAlertBanner kIncorrectBanner;
extern const QuizAlertBanner kLetsLearnBanner;

}  // namespace vexla
