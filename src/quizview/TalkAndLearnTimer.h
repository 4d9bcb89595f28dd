#pragma once
// The countdown dial of a Talk-and-Learn lesson: four quarters that each sweep through
// 90 degrees in a quarter of the time and are then replaced by their completed sprite.
// Counting starts with BeginCountdown (the end of the dial's "enter" tween); at the end
// the dial leaves.
#include <vector>

#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class SpriteDrawable;

class TalkAndLearnTimer : public CustomBehaviour {
public:
    float duration = 1;
    float liveTime = 0;
    bool timerActive = false;
    std::vector<Ref<Node>> middleQuarters;
    std::vector<Ref<SpriteDrawable>> middleQuarterSprites;
    std::vector<Ref<SpriteDrawable>> frontQuarters;

    void Update(float dt) override;
    void BeginCountdown();
    void Dismiss();
    float GetRelativeTime() const;
    // Turns and shows the quarters for the time counted so far.
    void ShowTime();

    VEXLA_MESSAGES(TalkAndLearnTimer, CustomBehaviour,
        VEXLA_HANDLER(BeginCountdown))
};

}  // namespace vexla
