/*
 * Applies a preset to the input panel, fits its parts to the backing and feeds it the current
 * question. ApplyLayout picks the preset and sets the entrance; Start or the first question then
 * builds the keys, and each question refreshes the texts. Everything placed depends on the
 * backing's fitted scale, so each change of preset, keys or screen ends in FitToScreen. A resize
 * may swap the preset for the other arrangement of the same id, which rebuilds the keys only when
 * their layout differs.
 */
#include "quizview/KeypadHolder.h"

#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "quiz/QuestionManager.h"
#include "quizview/AnswerBox.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadManager.h"
#include "quizview/TimerBox.h"
#include "tween/TweenConductor.h"

namespace vexla {

namespace {
// Leaves z alone, so the parts keep their depth order.
void PlaceAt(Node* node, Vec2 xy) {
    if (node) node->localPosition = {xy.x, xy.y, node->localPosition.z};
}
}  // namespace

void KeypadHolder::Awake() {
    if (!tweenConductor) tweenConductor = GetNode().GetComponent<TweenConductor>();
}

const KeypadHolderLayoutPreset* KeypadHolder::GetLayoutPreset(std::string_view presetId) const {
    for (const KeypadHolderLayoutPreset& preset : presets)
        if (preset.identifier == presetId) return &preset;
    return nullptr;
}

// A wide screen tries the wide preset first, then the plain one; a square screen counts as not
// wide. The last lookup ignores the flag, so an id that has only a wide preset still works on a
// tall screen.
const KeypadHolderLayoutPreset* KeypadHolder::GetLayoutPresetForScreen(std::string_view id) const {
    const bool wide = ScreenManager::instance &&
                      ScreenManager::instance->unitDimensions.x > ScreenManager::instance->unitDimensions.y;
    if (wide)
        for (const KeypadHolderLayoutPreset& preset : presets)
            if (preset.identifier == id && preset.forWideScreen) return &preset;
    for (const KeypadHolderLayoutPreset& preset : presets)
        if (preset.identifier == id && !preset.forWideScreen) return &preset;
    return GetLayoutPreset(id);
}

void KeypadHolder::ApplyLayout(std::string_view id) {
    presetId = std::string(id);
    const KeypadHolderLayoutPreset* preset = GetLayoutPresetForScreen(id);
    if (!preset) {
        LogError("KeypadHolder has no layout preset " + presetId);
        return;
    }
    ApplyPreset(*preset, true);
}

void KeypadHolder::ApplyPreset(const KeypadHolderLayoutPreset& preset, bool placeOffScreen) {
    // Saved once, before the first preset overwrites them. Saved later, a preset without its own
    // bounds would inherit those of the preset before it.
    if (!templateBoundsKept) {
        templateKeyBoxBounds = keyBoxBounds;
        templateTimerSize = timerBounds.size;
        templateBoundsKept = true;
    }
    // This points into the presets vector, so the vector must not grow or be replaced while a
    // preset is applied.
    appliedPreset = &preset;
    dimsToFitIn = preset.size;
    const Vec2 offScreen{preset.centre.x - 1, preset.centre.y};
    if (placeOffScreen) {
        ApplyEnterTween(offScreen, preset.centre);
        ApplyLeaveTween(preset.centre, offScreen);
    } else if (TweenConductor* conductor = tweenConductor.Get()) {
        // A change of screen shape must not replay the entrance, so only the ends of the paths
        // move, and the panel is put at the end that applies now.
        conductor->SetContainedTweenPath("enter", offScreen, preset.centre, false);
        conductor->SetContainedTweenPath("leave", preset.centre, offScreen, false);
        conductor->ApplyFlaggedEndPos();
    }
    keyLayoutId = preset.keyLayout;
    if (SpriteDrawable* backing = backingSprite.Get()) backing->sprite = preset.backingSprite;
    if (SpriteDrawable* box = inputBoxSprite.Get()) box->sprite = preset.inputBoxSprite;
    if (TimerBox* timer = timerBox.Get()) {
        if (preset.hasTimer) timer->Reveal();
        else timer->Hide();
    }
    if (TextDrawable* question = questionText.Get()) question->visible = preset.hasQuestionBox;
    answerBoxBounds.centre = preset.inputBoxLocation;
    timerBounds.centre = preset.timerLocation;
    timerBounds.size = preset.timerSize.x > 0 && preset.timerSize.y > 0 ? preset.timerSize : templateTimerSize;
    questionBoxBounds.centre = preset.questionBoxLocation;
    keyBoxBounds = preset.hasKeyBoxBounds ? preset.keyBoxBounds : templateKeyBoxBounds;
    FitToScreen();
}

void KeypadHolder::FollowScreenShape() {
    if (!appliedPreset) return;
    const KeypadHolderLayoutPreset* preset = GetLayoutPresetForScreen(presetId);
    // The same pointer means the same arrangement, so a resize that keeps the shape stops here.
    if (!preset || preset == appliedPreset) return;
    // Copied now because ApplyPreset overwrites keyLayoutId.
    const std::string keysBefore = keyLayoutId;
    ApplyPreset(*preset, false);
    // The keys of the other arrangement, with the answer typed so far kept by the engine.
    if (keysBuilt && keyLayoutId != keysBefore) {
        // ApplyPreset has already fitted the old keys; the new buttons have no size or place until
        // the second fit.
        BuildKeys();
        FitToScreen();
    }
}

void KeypadHolder::OnScreenResize() {
    FollowScreenShape();
    // Needed even when the arrangement stays the same, as the screen's size may still have
    // changed.
    FitToScreen();
}

void KeypadHolder::FitToScreen() {
    FitSpriteToScreenSize* fit = fitBacking.Get();
    SpriteDrawable* backing = backingSprite.Get();
    if (!fit || !backing || !ScreenManager::instance) return;
    // Must come first: the scale read next drives every size and position below.
    fit->FitInsideRelativeScreenDims(dimsToFitIn);
    const Vec3 s = fit->GetNode().localScale;
    if (Node* holder = inputBoxSpriteHolder.Get()) holder->localScale = s;
    // The backing's size in the holder's space: its world size while the holder rests at
    // scale 1, and unskewed by a pulse in progress.
    const Vec2 own = backing->sprite ? backing->sprite->UnitSize() : Vec2{};
    // A backing sprite 4 units wide at scale 0.5 gives a = 2, so a part with centre x 0.25 sits
    // 0.5 to the right of the holder's origin.
    const float a = own.x * s.x;
    const float b = own.y * s.y;

    if (AnswerBox* box = answerBox.Get()) {
        PlaceAt(&box->GetNode(), {a * answerBoxBounds.centre.x, b * answerBoxBounds.centre.y});
        if (Node* cell = box->textCellHolder.Get()) cell->localScale = s;
    }
    if (KeyBox* keys = keyBox.Get()) {
        PlaceAt(&keys->GetNode(), {a * keyBoxBounds.centre.x, b * keyBoxBounds.centre.y});
        // The key box's backing is the panel's tray: it scales with the panel, or spans
        // the tray's share of the backing.
        if (SpriteDrawable* tray = keys->backing.Get(); tray && &tray->GetNode() != &keys->GetNode()) {
            // With a = 2, a share of 0.9 and a tray sprite 3 units wide, the x scale is 0.6 and
            // the tray spans 1.8. The axes scale separately, so the tray may stretch.
            const Vec2 unit = tray->sprite ? tray->sprite->UnitSize() : Vec2{};
            const Vec2 share = keyBoxBounds.size;
            if (share.x > 0 && share.y > 0 && unit.x > 0 && unit.y > 0)
                tray->GetNode().localScale = {a * share.x / unit.x, b * share.y / unit.y, 1};
            else
                tray->GetNode().localScale = s;
        }
        // Runs after the tray is scaled, because the key box derives its cell size from the tray's
        // scale.
        keys->FitToScreen();
    }
    if (TimerBox* timer = timerBox.Get()) {
        PlaceAt(&timer->GetNode(), {a * timerBounds.centre.x, b * timerBounds.centre.y});
        // The timer takes its size relative to the screen, so the share of the backing is
        // converted first.
        timer->screenDimsToFit = ScreenManager::UnitPosToRelativePos({a * timerBounds.size.x, b * timerBounds.size.y});
        timer->FitToScreen();
    }
    if (Node* question = questionHolder.Get()) {
        PlaceAt(question, {a * questionBoxBounds.centre.x, b * questionBoxBounds.centre.y});
        question->localScale = s;
    }
}

void KeypadHolder::ShowQuestion(const QuestionSource& question) {
    if (AnswerBox* box = answerBox.Get()) box->PopulateForQuestion(question);
    if (TextDrawable* text = questionText.Get())
        text->text = QuestionManager::ReadableVersionOfMathsString(question.questionText);
    // This also sizes keys that BuildKeys has just made, so it has to follow BuildKeys.
    FitToScreen();
}

void KeypadHolder::BuildKeys() {
    KeyBox* keys = keyBox.Get();
    if (!keys) return;
    // A failed lookup leaves keysBuilt false, so the next question tries again.
    const KeypadLayout* layout = KeypadManager::instance ? KeypadManager::instance->GetLayout(keyLayoutId) : nullptr;
    if (!layout) {
        LogError("KeypadHolder: no keypad layout " + keyLayoutId);
        return;
    }
    keys->layout = *layout;
    keys->GenerateButtons();
    keysBuilt = true;
}

void KeypadHolder::Start() {
    // The screen may have changed shape since ApplyLayout, so the arrangement is settled before
    // any keys are built.
    FollowScreenShape();
    FitToScreen();
    const QuestionManager* engine = QuestionManager::instance;
    // With no active question the keys wait for OnQuestionBegan; a question already under way is
    // shown at once, since its message may have come before this panel existed.
    if (!engine || !engine->hasActiveQuestion || !engine->activeQuestion) return;
    BuildKeys();
    ShowQuestion(*engine->activeQuestion);
}

void KeypadHolder::Update(float) {
    const QuestionManager* engine = QuestionManager::instance;
    // Between questions the timer bar is left as it stands.
    if (engine && engine->hasActiveQuestion)
        if (TimerBox* timer = timerBox.Get()) timer->ApplyRelativeTime();
}

void KeypadHolder::OnQuestionBegan(const QuestionSource& question) {
    Log("KeypadHolder.OnQuestionBegan: " + question.identifier);
    // A panel that started while no question was active has no keys yet: the child must
    // not be left without a way to answer.
    if (!keysBuilt) BuildKeys();
    ShowQuestion(question);
}

void KeypadHolder::OnCorrectAnswer() {
    if (TweenConductor* conductor = tweenConductor.Get()) conductor->Activate("pulse");
}

void KeypadHolder::OnDismissKeypad() {
    if (TweenConductor* conductor = tweenConductor.Get()) conductor->Activate("leave");
}

}  // namespace vexla
