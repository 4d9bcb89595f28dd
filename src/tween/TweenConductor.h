#pragma once
// Finds the tweens of a node by identifier, starts them now or after a delay, and
// remembers where the last position tween left the node, so that a screen resize puts the
// node back on that end position under the new screen size.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class Tween;
class TweenPosition;

struct QueuedTween {
    std::string identifier;
    float remainingTime = 0;
    Ref<Tween> tween;  // resolved when queued; empty when the identifier was unknown
};

class TweenConductor : public CustomBehaviour {
public:
    // The node whose tweens are indexed; the conductor's own node when empty.
    Ref<Node> target;
    // The target node's tweens by identifier, built once: on first use or on the first
    // frame, whichever comes first (so a template may add its tweens after the conductor).
    std::map<std::string, Ref<Tween>, std::less<>> tweens;
    // A position tween completed since the last one was activated through Activate.
    bool flaggedEndPos = false;
    // The tween whose position channel completed most recently (see MostRecentEndPos).
    Ref<Tween> mostRecentEndPos;
    std::vector<QueuedTween> queuedTweens;

    void Start() override;
    void Update(float dt) override;

    // Activates the tween of that identifier; clears flaggedEndPos when it moves the node.
    void Activate(std::string_view identifier);
    Tween* GetContainedTween(std::string_view identifier);
    // Activates the tween after delay seconds (in a later frame, even for 0).
    void QueueTween(const std::string& identifier, float delay);
    // Node message from a tween of the target node when it completes.
    void OnTweenComplete(Tween* tween);
    // Puts the target back on the most recent position tween's end, if one is flagged.
    void ApplyFlaggedEndPos();
    void OnScreenResize();

    // The position channel that completed most recently, or nothing.
    TweenPosition* MostRecentEndPos() const;
    Node* GetTargetNode();

    // The view base's tween conveniences come here (see CustomBehaviour).
    TweenConductor* AsTweenConductor() override { return this; }
    Tween* ContainedTween(std::string_view identifier) override { return GetContainedTween(identifier); }
    void ActivateContainedTween(std::string_view identifier) override;
    void StopContainedTween(std::string_view identifier) override;
    bool ContainedTweenYetToMove(std::string_view identifier) override;
    void SetContainedTweenPath(std::string_view identifier, Vec2 startPos, Vec2 endPos, bool initialise) override;
    void SetContainedTweenSound(std::string_view identifier, const std::string& soundId, float volume) override;

    VEXLA_MESSAGES(TweenConductor, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnTweenComplete),
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    void IndexTweens();
    bool indexed = false;
};

}  // namespace vexla
