#pragma once
// Editor-style curves and gradients: keyframed, evaluated with cubic Hermite segments.
#include <vector>

#include "platform/math/color.hpp"

namespace wm {

struct CurveKey {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    // Keys with tangents chosen so that the curve is smooth (Catmull-Rom style, flat ends).
    static Curve Smooth(std::vector<std::pair<float, float>> points);
    static Curve Linear(float t0, float v0, float t1, float v1);
    bool empty() const { return keys_.empty(); }
    // Outside the keys the curve holds its end values; an empty curve gives 0.
    float Evaluate(float t) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
};

struct GradientKey {
    float time = 0;
    Color color;
};

class Gradient {
  public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {}
    Color Evaluate(float t) const;

  private:
    std::vector<GradientKey> keys_;
};

}  // namespace wm
