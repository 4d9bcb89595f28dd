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

void KeypadHolder::ApplyLayout(std::string_view presetId) {
    const KeypadHolderLayoutPreset* preset = GetLayoutPreset(presetId);
    if (!preset) {
        LogError("KeypadHolder has no layout preset " + std::string(presetId));
        return;
    }
    dimsToFitIn = preset->size;
    ApplyEnterTween({preset->centre.x - 1, preset->centre.y}, preset->centre);
    ApplyLeaveTween(preset->centre, {preset->centre.x - 1, preset->centre.y});
    keyLayoutId = preset->keyLayout;
    if (SpriteDrawable* backing = backingSprite.Get()) backing->sprite = preset->backingSprite;
    if (SpriteDrawable* box = inputBoxSprite.Get()) box->sprite = preset->inputBoxSprite;
    if (TimerBox* timer = timerBox.Get()) {
        if (preset->hasTimer) timer->Reveal();
        else timer->Hide();
    }
    if (TextDrawable* question = questionText.Get()) question->visible = preset->hasQuestionBox;
    answerBoxBounds.centre = preset->inputBoxLocation;
    timerBounds.centre = preset->timerLocation;
    questionBoxBounds.centre = preset->questionBoxLocation;
    if (preset->hasKeyBoxBounds) keyBoxBounds = preset->keyBoxBounds;
    FitToScreen();
}

void KeypadHolder::FitToScreen() {
    FitSpriteToScreenSize* fit = fitBacking.Get();
    SpriteDrawable* backing = backingSprite.Get();
    if (!fit || !backing || !ScreenManager::instance) return;
    fit->FitInsideRelativeScreenDims(dimsToFitIn);
    const Vec3 s = fit->GetNode().localScale;
    if (Node* holder = inputBoxSpriteHolder.Get()) holder->localScale = s;
    // The backing's size in the holder's space: its world size while the holder rests at
    // scale 1, and unskewed by a pulse in progress.
    const Vec2 own = backing->sprite ? backing->sprite->UnitSize() : Vec2{};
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
            const Vec2 unit = tray->sprite ? tray->sprite->UnitSize() : Vec2{};
            const Vec2 share = keyBoxBounds.size;
            if (share.x > 0 && share.y > 0 && unit.x > 0 && unit.y > 0)
                tray->GetNode().localScale = {a * share.x / unit.x, b * share.y / unit.y, 1};
            else
                tray->GetNode().localScale = s;
        }
        keys->FitToScreen();
    }
    if (TimerBox* timer = timerBox.Get()) {
        PlaceAt(&timer->GetNode(), {a * timerBounds.centre.x, b * timerBounds.centre.y});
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
    FitToScreen();
}

void KeypadHolder::BuildKeys() {
    KeyBox* keys = keyBox.Get();
    if (!keys) return;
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
    FitToScreen();
    const QuestionManager* engine = QuestionManager::instance;
    if (!engine || !engine->hasActiveQuestion || !engine->activeQuestion) return;
    BuildKeys();
    ShowQuestion(*engine->activeQuestion);
}

void KeypadHolder::Update(float) {
    const QuestionManager* engine = QuestionManager::instance;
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
