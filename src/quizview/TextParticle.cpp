/*
 * Moves a character along a curve-driven flight. Each update advances a 0 to 1 progress value and
 * applies position, scale and colour for it; at 1 the particle reports its value through an event
 * and destroys its node.
 */
#include "quizview/TextParticle.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace vexla {

void TextParticle::Awake() {
    if (!text) text = GetNode().GetComponentInChildren<TextDrawable>();
}

void TextParticle::Update(float dt) {
    if (reached) return;
    // A frame of 0.5 s in a 2 s flight adds 0.25. A duration of zero or less finishes on the first
    // update instead of dividing by zero.
    liveTime += moveDuration > 0 ? dt / moveDuration : 1;
    if (liveTime >= 1) {
        ReachTarget();
        return;
    }
    ApplyFlight(liveTime);
}

void TextParticle::ApplyFlight(float t) {
    Node& node = GetNode();
    const float travel = goToDestCurve.Evaluate(t);
    const float bulge = emergeDistance * emergeCurve.Evaluate(t);
    node.SetWorldPosition({startPos.x + (endPos.x - startPos.x) * travel + std::cos(emergeAngle) * bulge,
                           startPos.y + (endPos.y - startPos.y) * travel + std::sin(emergeAngle) * bulge,
                           startPos.z + (endPos.z - startPos.z) * travel});
    // The emerge term is added to the start-to-end blend: with the default sizes and both curves
    // at 0.5, 2 * 0.5 + 1 - 0.9 * 0.5 = 1.55.
    const float s = emergeScale * emergeScaleCurve.Evaluate(t) + startScale + (endScale - startScale) * scaleCurve.Evaluate(t);
    node.localScale = {s, s, 1};
    if (TextDrawable* drawable = text.Get()) {
        const float c = colourCurve.Evaluate(t);
        drawable->colour = {startColour.r + (endColour.r - startColour.r) * c,
                            startColour.g + (endColour.g - startColour.g) * c,
                            startColour.b + (endColour.b - startColour.b) * c,
                            startColour.a + (endColour.a - startColour.a) * c};
    }
}

void TextParticle::MatchText(const TextDrawable& source) {
    // Repeats the lookup so that matching doesn't depend on Awake having run.
    if (!text) text = GetNode().GetComponentInChildren<TextDrawable>();
    TextDrawable* drawable = text.Get();
    if (!drawable) return;
    drawable->fontSize = source.fontSize;
    drawable->GetNode().localScale = source.GetNode().WorldScale();
}

void TextParticle::ReachTarget() {
    if (reached) return;
    // Set before the event fires, so a repeated call can't add the value twice.
    reached = true;
    EventManager::FireEventWithObject(events::OnAddToProgressBar, valueOnReachTarget);
    GetScene().Destroy(&GetNode());
}

}  // namespace vexla
