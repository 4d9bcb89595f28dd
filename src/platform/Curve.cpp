/*
 * Evaluates a cubic Hermite curve over time-sorted keys. Every factory goes through the
 * constructor, whose sort lets Evaluate find a segment by binary search. Outside the keys,
 * Evaluate returns the nearest end value.
 */
#include "platform/Curve.h"

#include <algorithm>

namespace vexla {

Curve::Curve(std::vector<CurveKey> k) : keys(std::move(k)) {
    std::sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::EaseInOut() { return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

Curve Curve::Linear() { return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

Curve Curve::Through(const std::vector<std::pair<float, float>>& points) {
    std::vector<CurveKey> k;
    for (size_t i = 0; i < points.size(); ++i) {
        float tangent = 0;
        if (points.size() > 1) {
            // Slope between the neighbours in the order given, before the constructor sorts; an
            // end point uses itself as the missing one. For (0,0), (1,2), (3,2) the middle tangent
            // is 2/3.
            const auto& a = points[i == 0 ? 0 : i - 1];
            const auto& b = points[i + 1 == points.size() ? i : i + 1];
            if (b.first != a.first) tangent = (b.second - a.second) / (b.first - a.first);
        }
        k.push_back({points[i].first, points[i].second, tangent, tangent});
    }
    return Curve(std::move(k));
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    // Cubic Hermite basis.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0 to 1, hence the factor dt. EaseInOut at
    // t = 0.25 gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace vexla
