#pragma once
// Seeded scene building for the collision tests: a fixed generator (not <random>'s
// distributions, whose output differs between standard libraries) and random shapes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/shapes.hpp"

namespace wm::physics::testutil {

class Rng {
  public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
    }
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
    }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    Vec2 Point(float lo, float hi) { return {Uniform(lo, hi), Uniform(lo, hi)}; }

  private:
    uint64_t s_;
};

// A wandering chain of `n` points starting at `start`, steps of about `step`.
inline std::vector<Vec2> RandomChain(Rng& rng, Vec2 start, int n, float step) {
    std::vector<Vec2> pts{start};
    float heading = rng.Uniform(0, 360);
    for (int i = 1; i < n; ++i) {
        heading += rng.Uniform(-40, 40);
        pts.push_back(pts.back() + Rotate(Vec2{step, 0}, heading));
    }
    return pts;
}

// Any kind, sized from tiny to several cells, around `at`.
inline Shape RandomShape(Rng& rng, Vec2 at, float scale) {
    switch (rng.Int(0, 3)) {
        case 0:
            return MakeCircle(at, rng.Uniform(0.05f, 1.0f) * scale);
        case 1:
            return MakeBox(at, {rng.Uniform(0.05f, 1.5f) * scale, rng.Uniform(0.05f, 1.5f) * scale},
                           rng.Uniform(-180, 180));
        default: {
            int n = rng.Chance(0.1f) ? 1 : rng.Int(2, 24);
            float radius = rng.Chance(0.2f) ? 0.0f : rng.Uniform(0.05f, 0.8f) * scale;
            return MakePolyline(RandomChain(rng, at, n, rng.Uniform(0.2f, 1.2f) * scale), radius);
        }
    }
}

}  // namespace wm::physics::testutil
