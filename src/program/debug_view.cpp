/*
 * Draws the arena's boxes as a painter registered with Graphics from construction to destruction,
 * so the Graphics must outlive it. SetOn switches the categories the rectangles are drawn under,
 * and PaintDebug refits the picture's scale to the near range before drawing.
 */
#include "program/debug_view.hpp"

#include <algorithm>

#include "arena/worm_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"

namespace wm {

namespace {
constexpr Color kNearRange{1, 0, 0, 1};
constexpr Color kSpawnBox{0, 1, 0, 1};
constexpr Color kViewBox{1, 0.9f, 0.2f, 1};
}  // namespace

DebugView::DebugView(Graphics& graphics, const Ref<WormManager>& arena)
    : graphics_(graphics),
      arena_(arena),
      nearRange_(graphics.DebugCategoryNamed(WormManager::kNearRangeDebug)) {
    graphics_.Register(this);
}

DebugView::~DebugView() { graphics_.Unregister(this); }

// The near-range category alone stands for the whole view; switching Colliders or Bounds by
// themselves does not change the answer.
bool DebugView::On() const { return graphics_.DebugDrawOn(nearRange_); }

void DebugView::SetOn(bool on) {
    for (DebugCategory d : {DebugDraw::Colliders, DebugDraw::Bounds, nearRange_})
        graphics_.SetDebugDraw(d, on);
    graphics_.SetDebugViewScale(1);
}

float DebugView::FitScale(const Bounds& nearRange, const Camera& cam) {
    float halfH = cam.OrthographicSize(), halfW = halfH * cam.Aspect();
    // A view without width or height would divide by zero below.
    if (halfH <= 0 || halfW <= 0) return 1;
    // The tighter axis decides: a 40 by 30 range in a 16 by 10 view needs 2.5 and 3, so 1.2 times
    // 3 gives 3.6.
    float s = kFitMargin * std::max(nearRange.size.x / (2 * halfW), nearRange.size.y / (2 * halfH));
    return std::max(s, 1.0f);
}

void DebugView::PaintDebug(Graphics& g) {
    WormManager* arena = arena_.get();
    if (!arena) return;
    if (Camera* cam = g.MainCamera()) g.SetDebugViewScale(FitScale(arena->NearBounds, *cam));
    g.DrawRect(arena->AreaBounds.center, arena->AreaBounds.size, Color::White(), DebugDraw::Bounds);
    if (BoxCollider* view = arena->ViewportCol.get()) {
        physics::Aabb box = physics::ComputeBounds(view->WorldShape());
        Vec2 size = box.max - box.min, centre = (box.min + box.max) * 0.5f;
        g.DrawRect({centre.x, centre.y, 0}, {size.x, size.y, 0}, kViewBox, DebugDraw::Bounds);
    }
    g.DrawRect(arena->SpawnBounds.center, arena->SpawnBounds.size, kSpawnBox, nearRange_);
    g.DrawRect(arena->NearBounds.center, arena->NearBounds.size, kNearRange, nearRange_);
}

}  // namespace wm
