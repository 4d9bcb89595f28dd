/*
 * Advances a clock while active, redraws the dial from it on each update, and starts the leave
 * tween once when the duration is reached.
 */
#include "quizview/TalkAndLearnTimer.h"

#include <algorithm>
#include <sstream>

#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace vexla {

void TalkAndLearnTimer::Update(float dt) {
    if (timerActive) {
        liveTime += dt;
        if (liveTime >= duration) {
            liveTime = duration;
            timerActive = false;
            Dismiss();
        }
    }
    ShowTime();
}

void TalkAndLearnTimer::ShowTime() {
    // At 3 of 8 seconds a is 1.5: the first quarter is complete at 90 degrees, the second stands
    // at 45 and the others at 0.
    const float a = GetRelativeTime() * 4;
    const size_t count = std::min({middleQuarters.size(), middleQuarterSprites.size(), frontQuarters.size()});
    for (size_t i = 0; i < count; ++i) {
        const float b = std::clamp(a - static_cast<float>(i), 0.0f, 1.0f);
        if (Node* quarter = middleQuarters[i].Get()) quarter->localRotation = b * 90;
        if (SpriteDrawable* front = frontQuarters[i].Get()) front->visible = b >= 1;
        if (SpriteDrawable* middle = middleQuarterSprites[i].Get()) middle->visible = b < 1;
    }
}

void TalkAndLearnTimer::BeginCountdown() {
    // liveTime is not reset, so counting goes on from its present value.
    timerActive = true;
    std::ostringstream line;
    line << "TalkAndLearnTimer.BeginCountdown called with duration " << duration;
    Log(line.str());
}

void TalkAndLearnTimer::Dismiss() { ActivateTween("leave"); }

float TalkAndLearnTimer::GetRelativeTime() const {
    // A zero or negative duration counts as finished, which also avoids dividing by zero.
    if (duration <= 0) return 1;
    return std::clamp(liveTime / duration, 0.0f, 1.0f);
}

}  // namespace vexla
