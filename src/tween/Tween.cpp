/*
 * Runs one animation: Activate captures start values and puts the channels at 0, Update turns
 * frame time into progress and hands the eased value to the enabled channels, and Complete ends
 * the run. delayTime counts seconds, whereas liveTime is a share of the duration. Messages can run
 * handlers that start or stop this same tween, so the state is settled before they are sent.
 */
#include "tween/Tween.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/EventArg.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace vexla {

namespace {
// Progress this close to 1 counts as 1: summing float steps (1/60 s over 0.5 s, say) can
// end a hair below 1, which would cost the tween one extra frame.
constexpr float kProgressEpsilon = 1e-5f;
}  // namespace

void Tween::Awake() {
    PopulateTweenList();
    GetTarget();
}

void Tween::PopulateTweenList() {
    // The other methods call this themselves, so Activate or Initialise also works before Awake
    // has run.
    if (populatedTweenList) return;
    allTweens = {&tweenPosition, &tweenScale, &tweenColour, &tweenZRotation};
    populatedTweenList = true;
}

Node* Tween::GetTarget() {
    if (Node* t = target.Get()) return t;
    // The fallback is stored, so a tween whose target was destroyed acts on its own node from then
    // on.
    target = &GetNode();
    return &GetNode();
}

std::vector<TweenBase*> Tween::EnabledTweens() {
    PopulateTweenList();
    std::vector<TweenBase*> out;
    for (TweenBase* ch : allTweens)
        if (ch->enabled) out.push_back(ch);
    return out;
}

void Tween::Start() {
    if (initialiseOnStart) Initialise();
    if (activateOnStart) Activate();
}

void Tween::Initialise() {
    PopulateTweenList();
    Node& t = *GetTarget();
    for (TweenBase* ch : allTweens)
        if (ch->enabled) ch->ApplyToNode(t, 0);
}

void Tween::Activate() {
    PopulateTweenList();
    Node& t = *GetTarget();
    for (TweenBase* ch : allTweens) {
        if (!ch->enabled) continue;
        // The capture must come before the channel is applied, since applying it changes the very
        // values to be captured.
        ch->Start(t);
        ch->ApplyToNode(t, 0);
    }
    activated = true;
    liveTime = 0;
    startSoundPlayed = false;
    arrived = false;

    const EventArg self(static_cast<Tween*>(this));
    t.SendMessage(events::OnTweenStart, self);
    if (!localEventOnStart.empty()) t.SendMessage(localEventOnStart);
    if (!globalEventOnStart.empty()) EventManager::FireEvent(globalEventOnStart);
}

void Tween::Update(float dt) {
    if (!activated) return;

    if (delay == 0 && liveTime == 0 && !startSoundPlayed) {
        startSoundPlayed = true;
        soundOnBegin.Play();
    }
    float step = dt;
    if (delayTime < delay) {
        delayTime += dt;
        if (delayTime >= delay) {
            startSoundPlayed = true;
            soundOnBegin.Play();
            // Only the time beyond the delay counts as movement: with a delay of 0.5, 0.49 waited
            // and a frame of 0.02, the step is 0.01.
            step = delayTime - delay;
        } else {
            step = 0;
            GetScene().WakeWithin(delay - delayTime);  // nothing moves until the delay is over
        }
    }
    if (duration > 0) {
        liveTime = std::min(liveTime + step / duration, 1.0f);
        if (liveTime >= 1 - kProgressEpsilon) liveTime = 1;
    } else if (delayTime >= delay) {
        // No duration: the end, as soon as the delay has run out.
        liveTime = 1;
    }

    Node* t = GetTarget();
    // While the delay runs progress stays 0, yet the channels are still applied, which holds the
    // node at the curve's starting value.
    const float p = animationCurve.Evaluate(liveTime);
    for (TweenBase* ch : allTweens)
        if (ch->enabled) ch->ApplyToNode(*t, p);

    if (!arrived && (p >= 1 - kProgressEpsilon || liveTime >= 1)) {
        arrived = true;
        if (!localEventOnArrive.empty()) t->SendMessage(localEventOnArrive);
    }
    // activated is tested again because a handler of the arrival message may have stopped the
    // tween, which must then end without completion.
    if (liveTime >= 1 && activated) Complete();
}

void Tween::Complete() {
    Node* t = GetTarget();
    for (TweenBase* ch : allTweens)
        if (ch->enabled) ch->OnComplete(*t);
    // Cleared before the messages go out, so a handler may call Activate to run the tween again
    // and the new run is not wiped afterwards.
    activated = false;
    liveTime = 0;

    const EventArg self(static_cast<Tween*>(this));
    t->SendMessage(events::OnTweenComplete, self);
    if (!localEventOnComplete.empty()) t->SendMessage(localEventOnComplete);
    if (!globalEventOnComplete.empty()) EventManager::FireEvent(globalEventOnComplete);
    // A completion handler may already have destroyed the target, hence the test.
    if (destroyOnComplete && t->IsAlive()) GetScene().Destroy(t);
}

}  // namespace vexla
