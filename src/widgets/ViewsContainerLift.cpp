// The lift and relax of the views container: the whole interface slides up while the
// on-screen keyboard is open, so the text being typed stays visible, and back down after.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Curve.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/ViewsContainer.h"

namespace vexla {

namespace {
// Quick and soft: the interface rises with the keyboard and settles without a bounce.
constexpr float kLiftDuration = 0.28f;
constexpr float kRelaxDuration = 0.24f;

Curve EaseOut() { return Curve({{0, 0, 0, 2}, {1, 1, 0, 0}}); }

// A lift is a share of the screen's height: the interface moves at most a screen up or down.
// Anything else (not a number, 3e38) would put the whole interface nowhere, or at positions
// no renderer can draw.
constexpr float kMaxLift = 1;
std::string Shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

float SaneLift(float amount) {
    if (std::isnan(amount)) {
        LogWarning("Screen lift of " + Shown(amount) + " is not a number: no lift");
        return 0;
    }
    if (std::fabs(amount) > kMaxLift) {
        LogWarning("Screen lift of " + Shown(amount) + " is more than a screen: " +
                   (amount > 0 ? "one screen up" : "one screen down"));
        return std::copysign(kMaxLift, amount);
    }
    return amount;
}

void AddLiftTween(Node& node, const char* identifier, float duration) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = identifier;
    t->duration = duration;
    t->animationCurve = EaseOut();
    t->tweenPosition.enabled = true;
    // From wherever the interface is (a lift may interrupt a relax, and back).
    t->tweenPosition.calculateStartSettingsOnBegin = true;
}
}  // namespace

TweenConductor* ViewsContainer::EnsureLiftConductor() {
    if (TweenConductor* c = liftConductor.Get()) return c;
    Node* holder = liftHolder.Get();
    if (!holder) return nullptr;
    if (TweenConductor* existing = holder->GetComponent<TweenConductor>()) {
        liftConductor = existing;
        return existing;
    }
    AddLiftTween(*holder, "lift", kLiftDuration);
    AddLiftTween(*holder, "relax", kRelaxDuration);
    liftConductor = holder->AddComponent<TweenConductor>();
    return liftConductor.Get();
}

void ViewsContainer::OnRequestScreenLift(float amount) {
    amount = SaneLift(amount);
    screenLiftAmount = amount;
    if (TweenConductor* c = EnsureLiftConductor()) {
        if (Tween* lift = c->GetContainedTween("lift")) lift->tweenPosition.endPos.y = amount;
        // A relax still running would otherwise go on moving the interface after this lift.
        c->StopContainedTween("relax");
        c->Activate("lift");
    }
    isLifted = true;
}

void ViewsContainer::OnRequestScreenRelax() {
    if (TweenConductor* c = EnsureLiftConductor()) {
        if (Tween* relax = c->GetContainedTween("relax")) relax->tweenPosition.endPos.y = 0;
        // A keyboard closed right after it opened: the lift still running must not win,
        // or the whole interface stays up with no keyboard under it.
        c->StopContainedTween("lift");
        c->Activate("relax");
    }
    isLifted = false;
}

void ViewsContainer::UpdateScreenLiftAmount(float amount) {
    if (!isLifted) return;
    amount = SaneLift(amount);
    screenLiftAmount = amount;
    TweenConductor* c = EnsureLiftConductor();
    Tween* lift = c ? c->GetContainedTween("lift") : nullptr;
    if (!lift) return;
    lift->tweenPosition.endPos.y = amount;
    if (!lift->activated) lift->tweenPosition.ApplyToNode(*c->GetTargetNode(), 1);
}

}  // namespace vexla
