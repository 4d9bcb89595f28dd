#pragma once
// Easing curves: cubic Hermite segments through key points (time, value, in- and
// out-tangent). Outside the keys' time range the curve holds its end values.
#include <vector>

namespace vexla {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() : Curve(EaseInOut()) {}
    explicit Curve(std::vector<CurveKey> keys);

    // 3t² − 2t³ from (0, 0) to (1, 1): the default of every tween.
    static Curve EaseInOut();
    static Curve Linear();
    // A smooth curve through the given (time, value) points, tangents from the neighbours.
    static Curve Through(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return keys; }

private:
    std::vector<CurveKey> keys;
};

}  // namespace vexla
