// The first body of a freshly placed worm: a wandering line that leads away from the
// camera's view and stays out of it and inside the arena, smoothed into curves; and the
// routine that hands out its segments one by one when the worm comes into view.
#include "platform/math/bounds.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kTurnBack = 150;  // degrees
constexpr float kMinTurn = 10;    // degrees: a turn-back smaller than this turns further
constexpr int kSmoothPasses = 30;

}  // namespace

void Worm::GenerateTailWaves(Collider* CameraCol, float AreaSize_, Vec2 MinMaxBendDis,
                             float MaxBendAngl) {
    TailPos.clear();
    Random& rng = scene().random();
    int bendLo = static_cast<int>(MinMaxBendDis.x), bendHi = static_cast<int>(MinMaxBendDis.y);
    int untilBend = rng.Range(bendLo, bendHi);

    Bounds view = CameraCol ? CameraCol->GetBounds() : Bounds{};
    Bounds arena({0, 0, 0}, {AreaSize_, AreaSize_, 0});
    Vec3 headPos = Head()->Position();
    // In three dimensions on purpose: a depth offset of the view box tilts the direction.
    Vec3 dir = (headPos - view.center).Normalized();
    // A head exactly at the view's centre has no direction away from it: trail behind.
    if (dir == Vec3{}) dir = -Head()->Up();

    bool outside = false;
    int count = TailCount > 1 ? TailCount / 2 : 0;
    TailPos.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        if (k == 0) {
            if (!view.Contains(headPos)) outside = true;
            TailPos.push_back(headPos + dir * Density);
        } else {
            Vec3 prev = TailPos[static_cast<size_t>(k - 1)];
            Vec3 p = prev + dir * Density;
            Vec3 flat{p.x, p.y, 0};
            if (outside && (!arena.Contains(flat) || view.Contains(flat))) {
                Vec3 turned = Rotate(dir, kTurnBack);
                dir = Angle(dir, turned) < kMinTurn ? Rotate(turned, kMinTurn) : turned;
                p = prev + dir * Density;
            }
            if (!outside) outside = !view.Contains({p.x, p.y, 0});
            TailPos.push_back({p.x, p.y, 0});
        }
        if (--untilBend <= 0) {
            untilBend = rng.Range(bendLo, bendHi);
            dir = Rotate(dir, rng.Range(-MaxBendAngl, MaxBendAngl));
        }
    }

    for (int pass = 0; pass < kSmoothPasses; ++pass)
        for (size_t i = 1; i + 1 < TailPos.size(); ++i)
            TailPos[i] = (TailPos[i - 1] + TailPos[i + 1]) * 0.5f;
}

Routine Worm::VisibleGenerate() {
    if (!Visible) co_await WaitFrame{};
    while (!TailPos.empty() && TailSkin.size() < TailPos.size()) {
        size_t before = TailSkin.size();
        CreateSegment(static_cast<int>(before));
        if (TailSkin.size() == before) co_return;  // the pool has nothing to give
        // A worm without a wanted count hands out one segment per frame.
        if (TailCount > 0)
            co_await WaitSeconds{1.0f / static_cast<float>(TailCount)};
        else
            co_await WaitFrame{};
    }
}

}  // namespace wm
