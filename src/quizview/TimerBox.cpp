/*
 * Draws elapsed time as a meter that shrinks towards the left edge of its box. Time is turned into
 * a fraction, which is kept so that a resize can redraw the meter without asking the engine again.
 * Hiding and revealing change only how the parts look, not that fraction.
 */
#include "quizview/TimerBox.h"

#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "quiz/QuestionManager.h"
#include "widgets/GridBoxHolder.h"

namespace vexla {

// Each full maxTime takes half of what is left, so the meter nears zero without a fixed end. With
// a linear curve, t = 15 and maxTime = 10, the first round leaves 0.5 and the second takes 0.25 *
// 0.5, giving 0.375. The cap of 100 rounds also ends the loop when maxTime is zero.
float TimerBox::MeterFraction(float t, float maxTime, const Curve& curve) {
    float f = 1;
    float step = 0.5f;
    for (int i = 0; i < 100; ++i) {
        if (t < maxTime) {
            f -= step * curve.Evaluate(t / maxTime);
            break;
        }
        f -= step;
        t -= maxTime;
        step /= 2;
    }
    return f;
}

void TimerBox::Start() {
    // A box hidden before Start keeps its transparent outline.
    if (!hidden)
        if (GridBoxHolder* outline = GetGridBoxHolder()) outline->ApplyColour(outlineColour);
    if (SpriteDrawable* line = centreLine.Get()) line->tint = outlineColour;
    FitToScreen();
}

void TimerBox::ShowParts(bool show) {
    if (FitSpriteToScreenSize* fit = fitBacking.Get())
        if (auto* sprite = fit->GetNode().GetComponent<SpriteDrawable>()) sprite->visible = show;
    if (FitSpriteToScreenSize* fit = fitMeter.Get())
        if (auto* sprite = fit->GetNode().GetComponent<SpriteDrawable>()) sprite->visible = show;
    if (SpriteDrawable* line = centreLine.Get()) line->visible = show;
}

void TimerBox::Reveal() {
    hidden = false;
    if (GridBoxHolder* outline = GetGridBoxHolder()) outline->ApplyColour(outlineColour);
    ShowParts(true);
}

void TimerBox::Hide() {
    hidden = true;
    if (GridBoxHolder* outline = GetGridBoxHolder()) outline->ApplyColour({0, 0, 0, 0});
    ShowParts(false);
}

void TimerBox::FitToScreen() {
    if (GridBoxHolder* outline = GetGridBoxHolder()) {
        outline->screenDimsToFit = screenDimsToFit;
        outline->curveSize = screenDimsToFit.y * outlineCornerShare;
        outline->FitToScreen();
    }
    if (FitSpriteToScreenSize* fit = fitBacking.Get()) {
        fit->FitInsideRelativeScreenDims(screenDimsToFit);
        if (Node* line = centreLineHolder.Get()) {
            // The line copies the backing's height, so the backing must be fitted first.
            const Vec3 back = fit->GetNode().localScale;
            line->localScale = {centreLineUnitWidth, back.y, back.z};
        }
    }
    // A meter frozen after an answer keeps its share of the new bar.
    FitMeter();
}

void TimerBox::ApplyRelativeTime() {
    // Without an engine the meter keeps its last fraction.
    if (const QuestionManager* engine = QuestionManager::instance)
        ApplyRelativeTime(engine->questionTimer, engine->questionMaxTime);
}

void TimerBox::ApplyRelativeTime(float t, float maxTime) {
    fraction = MeterFraction(t, maxTime, countdownCurve);
    FitMeter();
}

void TimerBox::FitMeter() {
    FitSpriteToScreenSize* fit = fitMeter.Get();
    if (!fit || !ScreenManager::instance) return;
    const Vec2 dims = screenDimsToFit;
    fit->FitInsideRelativeScreenDims({fraction * dims.x, dims.y});
    const float wu = ScreenManager::RelativePosToUnitPos({dims.x, 0}).x;
    const float cu = ScreenManager::RelativePosToUnitPos({fraction * dims.x, 0}).x;
    Node& meter = fit->GetNode();
    // Shifts the meter left by half the missing width to keep its left edge in place: at 3 of 8
    // units it moves by -2.5, so the edge stays at -4.
    meter.localPosition.x = (wu - cu) * -0.5f;
}

}  // namespace vexla
