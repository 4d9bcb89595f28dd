/*
 * Finds a node's tweens by identifier and starts, stops, delays or adjusts them by that name; a
 * name that is not found has no effect. The index is built once, on first use, from the target
 * node's components. The last completed tween with a position channel is remembered, and a screen
 * resize applies its end position again until Activate starts another move.
 */
#include "tween/TweenConductor.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "tween/Tween.h"

namespace vexla {

Node* TweenConductor::GetTargetNode() {
    if (Node* t = target.Get()) return t;
    target = &GetNode();
    return &GetNode();
}

void TweenConductor::IndexTweens() {
    if (indexed) return;
    // Tweens added to the node after this are not found.
    indexed = true;
    for (Tween* t : GetTargetNode()->GetComponents<Tween>()) {
        // emplace keeps the first tween of a name; a later one with the same name is only reported
        // and cannot be reached through the conductor.
        if (!tweens.emplace(t->identifier, t).second)
            LogWarning("TweenConductor on " + GetNode().name + " has two tweens named " + t->identifier);
    }
}

void TweenConductor::Start() { IndexTweens(); }

Tween* TweenConductor::GetContainedTween(std::string_view identifier) {
    IndexTweens();
    auto it = tweens.find(identifier);
    // Null covers both an unknown name and a tween destroyed since it was indexed.
    return it == tweens.end() ? nullptr : it->second.Get();
}

void TweenConductor::Activate(std::string_view identifier) {
    Tween* t = GetContainedTween(identifier);
    if (!t) return;
    t->Activate();
    // Otherwise a resize during the new move would throw the node to the end of the previous one.
    // A tween without a position channel leaves the flag alone.
    if (t->tweenPosition.enabled) flaggedEndPos = false;
}

void TweenConductor::QueueTween(const std::string& identifier, float delay) {
    // The tween is looked up now, not when it falls due. An unknown name still takes a place in
    // the queue and is skipped at the end of its wait.
    queuedTweens.push_back({identifier, delay, GetContainedTween(identifier)});
    GetScene().WakeWithin(delay);
}

void TweenConductor::Update(float dt) {
    if (queuedTweens.empty()) return;
    // Due tweens are collected first because activating one sends messages, and a handler that
    // queued another tween would change queuedTweens in the middle of the loop. Holding them as
    // Ref lets one destroyed by an earlier handler be skipped.
    std::vector<Ref<Tween>> due;
    for (auto it = queuedTweens.begin(); it != queuedTweens.end();) {
        it->remainingTime -= dt;
        if (it->remainingTime <= 0) {
            due.push_back(it->tween);
            it = queuedTweens.erase(it);
        } else {
            GetScene().WakeWithin(it->remainingTime);  // starts moving then, not before
            ++it;
        }
    }
    // Straight to the tween, not through Activate: the remembered end position stays.
    for (auto& t : due)
        if (t) t->Activate();
}

void TweenConductor::OnTweenComplete(Tween* tween) {
    // A finished fade or scale does not replace the remembered position.
    if (!tween || !tween->tweenPosition.enabled) return;
    mostRecentEndPos = tween;
    flaggedEndPos = true;
}

TweenPosition* TweenConductor::MostRecentEndPos() const {
    Tween* t = mostRecentEndPos.Get();
    return t ? &t->tweenPosition : nullptr;
}

void TweenConductor::ApplyFlaggedEndPos() {
    if (!flaggedEndPos) return;
    // Applies parameter 1 straight to the channel, without the curve or any messages. If the
    // remembered tween has been destroyed, nothing moves.
    if (TweenPosition* p = MostRecentEndPos()) p->ApplyToNode(*GetTargetNode(), 1);
}

void TweenConductor::OnScreenResize() { ApplyFlaggedEndPos(); }

// ---- For the view base --------------------------------------------------------------------

// Directly, unlike Activate: flaggedEndPos stays as it is.
void TweenConductor::ActivateContainedTween(std::string_view identifier) {
    if (Tween* t = GetContainedTween(identifier)) t->Activate();
}

void TweenConductor::StopContainedTween(std::string_view identifier) {
    // The node stays where it is and no completion is sent, so the stopped move does not become
    // the remembered end position.
    if (Tween* t = GetContainedTween(identifier)) t->activated = false;
}

bool TweenConductor::ContainedTweenYetToMove(std::string_view identifier) {
    Tween* t = GetContainedTween(identifier);
    // The first case is a tween that will activate itself in its own Start, which has not run yet,
    // so activated is still false.
    if (!t) return false;
    // Progress stays 0 while a running tween waits out its delay.
    return (t->activateOnStart && !t->HasStarted()) || (t->activated && t->liveTime == 0);
}

void TweenConductor::SetContainedTweenPath(std::string_view identifier, Vec2 startPos, Vec2 endPos, bool initialise) {
    Tween* t = GetContainedTween(identifier);
    if (!t) return;
    t->tweenPosition.startPos = startPos;
    t->tweenPosition.endPos = endPos;
    // Needs both the caller's wish and the tween's own setting. Initialise applies every enabled
    // channel at 0, not just the position.
    if (initialise && t->initialiseOnStart) t->Initialise();
}

void TweenConductor::SetContainedTweenSound(std::string_view identifier, const std::string& soundId, float volume) {
    Tween* t = GetContainedTween(identifier);
    if (!t) return;
    // Takes effect only if set before the sound is due, which for a delayed tween is the end of
    // its delay.
    t->soundOnBegin.effectId = soundId;
    t->soundOnBegin.volume = volume;
}

}  // namespace vexla
