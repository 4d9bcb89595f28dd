#pragma once
// The quiz's input panel: one backing that holds the question, the answer box, the timer
// bar and the key box. A preset ("normal", "talkAndLearn") says how big the panel is,
// where it rests, which keys it has, what it looks like and whether it shows the timer
// and the question. Parts sit at fractions of the backing's size, so they keep their
// places on any screen.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"
#include "quiz/QuestionSource.h"

namespace vexla {

class AnswerBox;
class FitSpriteToScreenSize;
class KeyBox;
class TimerBox;
class TweenConductor;

struct Sprite;

struct KeypadHolderLayoutPreset {
    std::string identifier;
    Vec2 size;
    Vec2 centre;
    std::string keyLayout;
    std::shared_ptr<Sprite> backingSprite;
    std::shared_ptr<Sprite> inputBoxSprite;
    Vec2 inputBoxLocation;
    Vec2 questionBoxLocation;
    Vec2 timerLocation;
    bool hasTimer = true;
    bool hasQuestionBox = true;
    // The panel's tray for the keys (centre and size as fractions of the backing's size),
    // for a backing whose tray lies elsewhere than the template's; not used when false.
    bool hasKeyBoxBounds = false;
    Bounds keyBoxBounds;
    // The timer's size as fractions of this backing's size; the template's when zero.
    Vec2 timerSize;
    // The arrangement of this id for a screen wider than tall: the holder takes it there,
    // and the preset of the same id without the flag elsewhere.
    bool forWideScreen = false;
};

class KeypadHolder : public CustomBehaviour {
public:
    Vec2 dimsToFitIn;
    Bounds answerBoxBounds;
    // centre: where the key box sits; size: its tray, both as fractions of the backing's
    // size (a zero size leaves the tray at the backing's scale).
    Bounds keyBoxBounds;
    Bounds timerBounds;
    Bounds questionBoxBounds;
    Ref<KeyBox> keyBox;
    Ref<AnswerBox> answerBox;
    Ref<TimerBox> timerBox;
    Ref<Node> questionHolder;
    Ref<TextDrawable> questionText;
    Ref<TweenConductor> tweenConductor;
    std::vector<KeypadHolderLayoutPreset> presets;
    std::string keyLayoutId = "normal";
    Ref<FitSpriteToScreenSize> fitBacking;
    Ref<SpriteDrawable> backingSprite;
    Ref<Node> inputBoxSpriteHolder;
    Ref<SpriteDrawable> inputBoxSprite;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    const KeypadHolderLayoutPreset* GetLayoutPreset(std::string_view presetId) const;
    // The preset of that id for the screen's shape now: the wide-screen one on a screen
    // wider than tall when there is one, else GetLayoutPreset.
    const KeypadHolderLayoutPreset* GetLayoutPresetForScreen(std::string_view presetId) const;
    void ApplyLayout(std::string_view presetId);
    void FitToScreen();
    void ShowQuestion(const QuestionSource& question);

    void OnQuestionBegan(const QuestionSource& question);
    void OnCorrectAnswer();
    void OnDismissKeypad();
    void OnScreenResize();

    VEXLA_MESSAGES(KeypadHolder, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnQuestionBegan),
        VEXLA_EVENT_HANDLER(OnCorrectAnswer),
        VEXLA_EVENT_HANDLER(OnDismissKeypad),
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    // Builds the keys of keyLayoutId (an error line when the layout does not exist).
    void BuildKeys();
    // Sets the preset's values; placeOffScreen puts the panel where its entrance begins,
    // otherwise it stays where its last move left it, under the new preset.
    void ApplyPreset(const KeypadHolderLayoutPreset& preset, bool placeOffScreen);
    // Takes the other arrangement of the applied id when the screen's shape has changed.
    void FollowScreenShape();
    bool keysBuilt = false;
    // The id given to ApplyLayout, and the arrangement of it on screen.
    std::string presetId;
    const KeypadHolderLayoutPreset* appliedPreset = nullptr;
    // The template's own key box bounds and timer size, for presets that keep them.
    bool templateBoundsKept = false;
    Bounds templateKeyBoxBounds;
    Vec2 templateTimerSize;
};

}  // namespace vexla
