#pragma once
// One flying character of a right answer: it fans out from its place in the answer, flies
// to the top of the progress bar's fill while it shrinks and turns from white to green,
// and on arrival tells the bar ("OnAddToProgressBar") and removes itself.
#include "layout/CustomBehaviour.h"
#include "platform/Curve.h"
#include "platform/Ref.h"

namespace vexla {

class TextDrawable;

class TextParticle : public CustomBehaviour {
public:
    // Shows the character; on a child node, so that the flight's scale and the matched
    // scale of the source text multiply.
    Ref<TextDrawable> text;
    Vec3 startPos;
    Vec3 endPos;
    Colour startColour{1, 1, 1, 1};
    Colour endColour{0, 1, 0, 1};
    Curve colourCurve = Curve::Linear();
    // Progress of the flight, 0 to 1.
    float liveTime = 0;
    float moveDuration = 1;
    float startScale = 1;
    float endScale = 0.1f;
    Curve scaleCurve = Curve::Linear();
    // Direction (radians) and size (units) of the sideways bulge.
    float emergeAngle = 0;
    float emergeDistance = 2;
    Curve emergeCurve = Curve::Linear();
    float emergeScale = 2;
    Curve emergeScaleCurve = Curve::Linear();
    Curve goToDestCurve = Curve::Linear();
    // This particle's share of the answer's points.
    float valueOnReachTarget = 0;

    void Awake() override;
    void Update(float dt) override;

    // Takes the source's font size, and its world scale as the text's local scale.
    void MatchText(const TextDrawable& source);
    void ReachTarget();
    // Places, scales and colours the particle for the flight's progress t.
    void ApplyFlight(float t);

private:
    bool reached = false;
};

}  // namespace vexla
