#pragma once
// Animates a target node over a duration, after an optional delay, along an easing curve,
// on up to four channels (position, scale, colour, z-rotation). It tells its target when
// it starts and completes ("OnTweenStart" / "OnTweenComplete" with the tween as argument,
// plus optional local messages and global events), can play a sound when it starts and
// can destroy its target when it completes.
#include <string>
#include <vector>

#include "core/SoundCueReference.h"
#include "layout/CustomBehaviour.h"
#include "platform/Curve.h"
#include "platform/Ref.h"
#include "tween/TweenColour.h"
#include "tween/TweenPosition.h"
#include "tween/TweenScale.h"
#include "tween/TweenZRotation.h"

namespace vexla {

class Tween : public CustomBehaviour {
public:
    std::string identifier;
    // Progress, 0 to 1.
    float liveTime = 0;
    // Seconds of delay already waited; never reset, so the delay is waited once per life.
    float delayTime = 0;
    float duration = 1;
    float delay = 0;
    // Maps progress to the channels' parameter; 3t² − 2t³ unless set.
    Curve animationCurve;
    bool destroyOnComplete = false;
    std::string localEventOnStart;
    std::string globalEventOnStart;
    std::string localEventOnComplete;
    // Sent to the target once per run, in the first frame in which the curve reaches its
    // end value: the node is in its end place then, though a curve that overshoots moves on
    // a little before it settles (at the latest, just before the completion).
    std::string localEventOnArrive;
    std::string globalEventOnComplete;
    bool activateOnStart = false;
    bool initialiseOnStart = false;
    // Running. Clearing it from outside stops the tween where it is, without completion.
    bool activated = false;
    TweenPosition tweenPosition;
    TweenScale tweenScale;
    TweenColour tweenColour;
    TweenZRotation tweenZRotation;
    // The four channels in the order position, scale, colour, z-rotation.
    std::vector<TweenBase*> allTweens;
    // The node the channels act on; the tween's own node when empty or destroyed.
    Ref<Node> target;
    bool populatedTweenList = false;
    SoundCueReference soundOnBegin;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    // Starts, or restarts from progress 0.
    void Activate();
    // Applies every enabled channel at parameter 0; captures nothing, changes no state.
    void Initialise();
    Node* GetTarget();
    std::vector<TweenBase*> EnabledTweens();
    void PopulateTweenList();

    // For the view base's ApplyPositionRelativeToBoundingBanners.
    bool* PositionChannelBoundingBannersFlag() override { return &tweenPosition.relativeToBoundingBanners; }

private:
    void Complete();
    bool startSoundPlayed = false;
    bool arrived = false;
};

}  // namespace vexla
