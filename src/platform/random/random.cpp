#include "platform/random/random.hpp"

namespace wm {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    s_[0] = SplitMix(x);
    s_[1] = SplitMix(x);
    if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

// xoroshiro128+: fast, small state, and identical on every platform.
uint32_t Random::NextU32() {
    uint64_t s0 = s_[0], s1 = s_[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    s_[1] = Rotl(s1, 37);
    return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Lemire's multiply-shift; the tiny bias for huge spans does not matter for a game.
    uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(pick));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        float x = Value() * 2 - 1, y = Value() * 2 - 1;
        if (x * x + y * y <= 1) return {x, y};
    }
}

}  // namespace wm
