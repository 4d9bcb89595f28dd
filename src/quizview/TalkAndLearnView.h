#pragma once
// Talk and Learn: how the game teaches a fact the child missed. The child hears the whole
// number sentence (or reads it, without sound), says it aloud while a dial counts down,
// then types the whole sentence on the keypad. The view guides every step with a prompt
// bar, buttons that slide in and out, a two-part visual hint, the dial, and graded hints
// with a "Remind me" button for wrong typing. Every step is driven by named events.
#include <array>
#include <string>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class BasicButton;
class TalkAndLearnBottomBar;
class TalkAndLearnInstructionsBar;
class TalkAndLearnTimer;
class TalkAndLearnVisualHint;

class TalkAndLearnView : public CustomBehaviour {
public:
    // The prompts, as the child reads them.
    static constexpr const char* kPromptAfterPlay =
        "Say what you hear. Keep saying it to yourself until you can remember it. Then press Ready...";
    static constexpr const char* kPromptNoSound = "Try to remember what you see on screen. Then press Ready...";
    static constexpr const char* kPromptKeepSaying = "Keep saying it to yourself";
    static constexpr const char* kPromptType = "Type the number sentence you have been saying.";
    static constexpr const char* kPromptCompleteOrRemind =
        "Type in the complete times table or press the button for a reminder.";
    static constexpr const char* kPromptWholeTable = "Please type in the whole times table: ";

    // The view's area, in relative screen dimensions.
    Vec2 dimsToFitIn{1, 1};
    // The bars' places, as fractions of dimsToFitIn from the view's middle.
    Bounds instructionsBounds{{0, 0.42f}, {1, 0.16f}};
    Bounds bottomBarBounds{{0, -0.45f}, {1, 0.1f}};
    Ref<TalkAndLearnInstructionsBar> instructionsBar;
    Ref<TalkAndLearnBottomBar> bottomBar;
    float countdownDuration = 5;
    float repeatedCountdownTimerDecrease = 0.7f;
    int numberOfTaLsForFullCountdown = 3;
    // The countdown never gets shorter than this, however many reminders shortened it: the
    // time a child needs to say the sentence once. The recorded sentences take 1.9 to 4.1 s
    // without their silences (median 2.6 s); this is the first lesson's own length, which
    // three in ten of them fit in.
    float minimumCountdownDuration = 2.45f;
    int misunderstoodResponseCount = 0;
    Ref<TalkAndLearnVisualHint> visualHint;
    Ref<TalkAndLearnTimer> activeTimer;
    bool isPlayingSound = false;
    // The opening buttons, in row order, to re-space when the screen changes, and the x
    // of each one's slide as the template gave it.
    Ref<BasicButton> openingButtons[3];
    std::array<std::array<float, 3>, 3> templateSlideX{};
    // The no-sound path's "Ready" and "Remind me", to place again when the screen changes.
    Ref<BasicButton> noSoundReady;
    Ref<BasicButton> reminderButton;

    void Start() override;

    void ShowPrompt(const std::string& prompt);
    void ShowOpeningMenu();
    void FitToScreen();
    float GetCurrentCountdownDuration() const;
    void ShowReminderButton();

    // Where the three opening buttons go on this screen (relative screen units): one under
    // another as listed, or, on a screen too short for three rows at the touch minimum,
    // "Play" and "Ready" side by side above "I don't have sound".
    struct OpeningRows {
        float height = 0.1f;         // the buttons' relative height
        bool minimumInches = true;   // whether they may grow to the touch minimum
        float y[3] = {0.1f, -0.1f, -0.3f};
        float x[3] = {0, 0, 0};      // offsets from the x the template slides them to
        float width[3] = {0.75f, 0.75f, 0.75f};
    };
    OpeningRows OpeningMenuRows() const;
    // Where the no-sound path's own "Ready" rests: at -0.4, or higher where the touch
    // minimum would take it off the bottom edge.
    float NoSoundReadyY() const;
    // The height of the touch area of "Remind me" (relative): the touch minimum, or what
    // room the keypad leaves below it where that is less.
    static float ReminderTouchHeight();

    // "chant/7x8equals56" for the question 7x8=?,56 (or its Talk-and-Learn variant).
    static std::string SpokenSentencePath(const std::string& identifier);

    void OnPlaySoundButtonPressed();
    void OnPlaySoundComplete();
    void OnNoSoundButtonPressed();
    void OnRequestNoSoundReadyButton();
    void OnBeginButtonPressed();
    void OnBeginCountdown();
    void OnTalkAndLearnCountdownComplete();
    void OnTalkAndLearnWrongAnswer(const std::string& givenAnswer);
    void OnReminderButtonPressed();
    void OnDismissTalkAndLearn();
    void OnScreenResize();

    VEXLA_MESSAGES(TalkAndLearnView, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnPlaySoundButtonPressed),
        VEXLA_EVENT_HANDLER(OnPlaySoundComplete),
        VEXLA_EVENT_HANDLER(OnNoSoundButtonPressed),
        VEXLA_EVENT_HANDLER(OnRequestNoSoundReadyButton),
        VEXLA_EVENT_HANDLER(OnBeginButtonPressed),
        VEXLA_EVENT_HANDLER(OnBeginCountdown),
        VEXLA_EVENT_HANDLER(OnTalkAndLearnCountdownComplete),
        VEXLA_EVENT_HANDLER(OnTalkAndLearnWrongAnswer),
        VEXLA_EVENT_HANDLER(OnReminderButtonPressed),
        VEXLA_EVENT_HANDLER(OnDismissTalkAndLearn),
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    // Puts the opening buttons still on screen on their rows; placeOffScreen sets them
    // where their entrance begins (a new menu), otherwise where they rest.
    void PlaceOpeningButtons(bool placeOffScreen);
    // The same for the no-sound path's "Ready".
    void PlaceNoSoundReady(bool placeOffScreen);
    void PlaceReminderButton(bool placeOffScreen);
    // A button cloned under the view, registered under id, or nothing.
    BasicButton* MakeButton(const std::string& id, const std::string& text, std::string_view eventOnPressed);
    // The registered button of that id, or nothing.
    static BasicButton* FindButton(std::string_view id);
    // Pulses the button, makes its "leave" wait delay seconds, and dismisses it.
    static void PulseAndDismiss(std::string_view id, float delay);
    void PlaySpokenSentence(const std::string& path);
};

}  // namespace vexla
