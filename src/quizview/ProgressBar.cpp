/*
 * Keeps a running fill and turns it into the bar's height, position and pop sounds. Announced
 * answers queue equal shares, arriving particles move them one by one into filledAmount, and
 * UpdateBarSize then redraws from the total. Capacity is read from the quiz engine on each call,
 * so the ratio follows changes there.
 */
#include "quizview/ProgressBar.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "platform/Node.h"
#include "quiz/QuestionManager.h"

namespace vexla {

void ProgressBar::Awake() {
    if (!fitSprite) fitSprite = GetComponent<FitSpriteToScreenSize>();
}

void ProgressBar::Start() { UpdateBarSize(); }

void ProgressBar::Update(float dt) {
    if (popCounter > 0) popCounter = std::max(0.0f, popCounter - dt * popCounterDecaySpeed);
}

float ProgressBar::GetRelativeFilledAmount() const {
    const QuestionManager* quiz = QuestionManager::instance;
    if (!quiz || quiz->progressBarCapacity <= 0) return 0;
    return filledAmount / quiz->progressBarCapacity;
}

float ProgressBar::FullUnitHeight() const { return ScreenManager::RelativePosToUnitPos(sizeOnMaxFill).y; }

void ProgressBar::UpdateBarSize() {
    const float r = GetRelativeFilledAmount();
    if (!fitSprite) fitSprite = GetComponent<FitSpriteToScreenSize>();
    if (FitSpriteToScreenSize* fit = fitSprite.Get()) fit->FitInsideRelativeScreenDims({sizeOnMaxFill.x, sizeOnMaxFill.y * r});
    // The bar grows upward from a fixed bottom edge at -h / 2.
    GetNode().localPosition.y = FullUnitHeight() * (1 - r) * -0.5f;
}

// With a full height of 6 and r = 0.25 the base is at -3 and the top at -1.5, matching the edge
// that UpdateBarSize draws.
Vec3 ProgressBar::GetPositionOfTop() const {
    const float h = FullUnitHeight();
    const float r = std::clamp(GetRelativeFilledAmount(), 0.0f, 1.0f);
    const Vec3 local = GetNode().localPosition;
    return {local.x, -h / 2 + h * r, local.z};
}

void ProgressBar::OnFlagAwaitingParticles(int count) {
    // A count of 4 queues four shares of 0.25, one answer in total; a count of zero queues nothing
    // and never reaches the division.
    for (int i = 0; i < count; ++i) pendingParticles.push_back({1.0f / static_cast<float>(count)});
    UpdateBarSize();
}

void ProgressBar::OnAddToProgressBar() {
    // The oldest announced share, whatever the particle carries.
    if (!pendingParticles.empty()) {
        filledAmount += pendingParticles.front().fillAmount;
        pendingParticles.pop_front();
    }
    UpdateBarSize();
    // Raised before the division, so the divisor is at least 1: with the default volume a first
    // pop plays at 0.5 and one straight after it at 0.25.
    popCounter += 1;
    if (AudioManager* audio = AudioManager::instance) audio->PlaySound("KRUV_small_pop", defaultPopVolume / popCounter, 1);
}

void ProgressBar::OnScreenResize() { UpdateBarSize(); }

}  // namespace vexla
