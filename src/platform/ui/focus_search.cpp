/*
 * Compares screen rectangles by their centres, with no state kept between calls.
 */
#include "platform/ui/focus_search.hpp"

#include <cmath>

namespace wm {

bool ReadsBefore(const Rect2& a, const Rect2& b) {
    Vec2 ca = a.Center(), cb = b.Center();
    // Heights of 40 and 30 give a tolerance of 15, so centres 12 apart vertically share a row and
    // x decides.
    float rowTolerance = std::fmin(a.height, b.height) * 0.5f;
    if (std::fabs(ca.y - cb.y) > rowTolerance) return ca.y > cb.y;
    return ca.x < cb.x;
}

int NearestInDirection(const Rect2& from, NavDirection dir, const std::vector<Rect2>& rects) {
    constexpr float kSidewaysWeight = 2.0f;
    Vec2 c = from.Center();
    Vec2 axis = dir == NavDirection::Up     ? Vec2{0, 1}
                : dir == NavDirection::Down ? Vec2{0, -1}
                : dir == NavDirection::Left ? Vec2{-1, 0}
                                            : Vec2{1, 0};
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        Vec2 d = rects[i].Center() - c;
        float ahead = d.x * axis.x + d.y * axis.y;
        if (ahead <= 0.5f) continue;  // beside or behind (half a pixel for rounding)
        float sideways = std::fabs(d.x * axis.y - d.y * axis.x);
        // A control 100 straight ahead scores 100 and beats one 60 ahead and 30 aside, which
        // scores 60 + 60 = 120.
        float score = ahead + sideways * kSidewaysWeight;
        // On equal scores the earlier rectangle stays, so the caller's order breaks ties.
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace wm
