#pragma once
// The vertical bar of the quiz screen that fills, one right answer at a time, until the
// quiz is complete. The quiz engine announces how many letter particles are on their way
// ("OnFlagAwaitingParticles"); each arriving particle ("OnAddToProgressBar") adds the
// oldest announced share and plays a pop that gets quieter when pops come close together.
#include <deque>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;

struct PendingParticleListing {
    float fillAmount = 0;
};

class ProgressBar : public CustomBehaviour {
public:
    // The bar's size when full, in relative screen dimensions.
    Vec2 sizeOnMaxFill{0.05f, 0.6f};
    // Answers' worth of fill received so far.
    float filledAmount = 0;
    // Fits the bar sprite (stretched); the bar's own node's fitter when not set.
    Ref<FitSpriteToScreenSize> fitSprite;
    float defaultPopVolume = 0.5f;
    float popCounter = 0;
    float popCounterDecaySpeed = 3;
    // Shares announced and not yet arrived, oldest first.
    std::deque<PendingParticleListing> pendingParticles;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    // filledAmount over the engine's capacity; not clamped.
    float GetRelativeFilledAmount() const;
    void UpdateBarSize();
    // The top of the fill in the progress bar view's frame.
    Vec3 GetPositionOfTop() const;
    // The unit height of the full bar.
    float FullUnitHeight() const;

    void OnFlagAwaitingParticles(int count);
    void OnAddToProgressBar();
    void OnScreenResize();

    VEXLA_MESSAGES(ProgressBar, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnFlagAwaitingParticles),
        VEXLA_EVENT_HANDLER(OnAddToProgressBar),
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
