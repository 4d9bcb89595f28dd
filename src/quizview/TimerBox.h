#pragma once
// The timer bar of the keypad holder: a background, a meter that shrinks towards the
// bar's left end as the question's time runs, a centre line and an outline. The meter is
// full when a question begins and reaches the centre line exactly when the time allowed
// is up; after that it halves what is left with each further period, so it never empties
// while the question is open.
#include "layout/CustomBehaviour.h"
#include "platform/Curve.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;

class TimerBox : public CustomBehaviour {
public:
    Vec2 screenDimsToFit;
    Colour outlineColour = Colour::White();
    Curve countdownCurve = Curve::Linear();
    Ref<FitSpriteToScreenSize> fitBacking;
    Ref<FitSpriteToScreenSize> fitMeter;
    Ref<Node> centreLineHolder;
    Ref<SpriteDrawable> centreLine;
    float centreLineUnitWidth = 0.03f;
    // The outline's corner radius as a share of the bar's height.
    float outlineCornerShare = 0.5f;
    bool hidden = false;

    void Start() override;

    void Reveal();
    void Hide();
    void FitToScreen();
    // Redraws the meter from the quiz engine's question timer.
    void ApplyRelativeTime();
    // The meter at t seconds into a question that allows maxTime seconds.
    void ApplyRelativeTime(float t, float maxTime);

    // The share of the bar that the meter fills at t seconds of maxTime.
    static float MeterFraction(float t, float maxTime, const Curve& curve);
    float CurrentFraction() const { return fraction; }

private:
    void ShowParts(bool show);
    void FitMeter();
    float fraction = 1;
};

}  // namespace vexla
