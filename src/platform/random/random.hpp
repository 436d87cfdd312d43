#pragma once
// A seedable generator; the scene hands out its own (`scene().random()`, seeded by `--seed`),
// and there is no process-wide one. Integer ranges exclude the upper end, float ranges include
// both ends, as the game's draws assume. The sequence depends only on the seed, so a seeded
// run replays exactly.
#include <cstdint>

#include "platform/math/vec.hpp"

namespace wm {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint32_t NextU32();
    // Integer in [lo, hi); returns lo when hi <= lo.
    int Range(int lo, int hi);
    // Float in [lo, hi], both ends reachable; the bounds may come in either order.
    float Range(float lo, float hi);
    // Float in [0, 1], both ends reachable.
    float Value();
    // Uniform point inside the unit circle (on or inside the circle).
    Vec2 InsideUnitCircle();

  private:
    uint64_t seed_ = 1;
    uint64_t s_[2] = {0, 0};
};

}  // namespace wm
