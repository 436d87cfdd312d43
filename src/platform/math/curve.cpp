/*
 * Builds keyframed curves and evaluates curves and gradients at a time t. The Curve constructor
 * puts keys in time order, which the binary search in Evaluate relies on, and both Smooth and
 * Linear end in that constructor. Gradient walks its keys as they were given, so they must be
 * passed in ascending time.
 */
#include "platform/math/curve.hpp"

#include <algorithm>

namespace wm {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(),
              [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Smooth(std::vector<std::pair<float, float>> points) {
    std::sort(points.begin(), points.end());
    std::vector<CurveKey> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float tangent = 0;
        if (i > 0 && i + 1 < points.size()) {
            // The slope between the two neighbours: for (0, 0), (1, 2), (4, 4) the middle tangent
            // is 4 / 4 = 1. Neighbours at one time leave it 0.
            float dt = points[i + 1].first - points[i - 1].first;
            if (dt > 0) tangent = (points[i + 1].second - points[i - 1].second) / dt;
        }
        keys.push_back({points[i].first, points[i].second, tangent, tangent});
    }
    return Curve(std::move(keys));
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Tangents equal to the chord's slope reduce the cubic to a straight line.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The first key later than t. Past the two returns above, a numeric t lies strictly between
    // the end keys, so hi - 1 and hi both exist.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so dt scales them to the segment. At s = 0.5 the four
    // weights are 0.5, 0.125, 0.5 and -0.125.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].time) {
            const auto& a = keys_[i - 1];
            const auto& b = keys_[i];
            float span = b.time - a.time;
            return Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace wm
