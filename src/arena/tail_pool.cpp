// The pool of tail segments, the arena background and its four walls.
#include <algorithm>

#include "arena/worm_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

namespace {
constexpr int kPoolLimit = 4000;

void DropDead(std::vector<Ref<SceneObject>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Ref<SceneObject>& r) { return !r; }),
        list.end());
}
}  // namespace

SceneObject* WormManager::GetTail(Vec3 SpawnPos, SceneObject* parent) {
    SceneObject* pool = tailPool.InactiveTailParent.get();
    // Exit empties the pool by queueing its segments for destruction at the end of the
    // frame; a worm that comes into view in that same frame (the menu's new worm) must not
    // take them, or its body would vanish under it.
    SceneObject* seg = pool ? pool->FirstLiveChild() : nullptr;
    if (!seg) {
        if (SceneObject* tmpl = tailPool.TailPref.get())
            seg = scene().Instantiate(*tmpl, parent, SpawnPos, 0.0f);
    } else {
        seg->SetParent(parent);
        seg->SetPosition(SpawnPos);
    }
    tailPool.ActiveTails.push_back(seg);
    tailPool.TailCount =
        static_cast<int>(tailPool.ActiveTails.size()) + (pool ? pool->ChildCount() : 0);
    if (!seg) {
        Log::Write("Null Tail");
        return nullptr;
    }
    ResetTailColor(seg);
    return seg;
}

void WormManager::UnuseTail(SceneObject* tail) {
    SceneObject* pool = tailPool.InactiveTailParent.get();
    // By handle: the same entry as resolving each, without the look-up.
    const Handle h = tail->handle();
    auto it = std::find_if(tailPool.ActiveTails.begin(), tailPool.ActiveTails.end(),
                           [h](const Ref<SceneObject>& r) { return r.handle() == h; });
    if (it != tailPool.ActiveTails.end()) tailPool.ActiveTails.erase(it);
    if (pool && pool->ChildCount() < kPoolLimit) {
        tail->SetParent(pool);
    } else {
        scene().Destroy(tail);
    }
    tailPool.TailCount =
        static_cast<int>(tailPool.ActiveTails.size()) + (pool ? pool->ChildCount() : 0);
    DropDead(tailPool.ActiveTails);
}

void WormManager::UnuseTails(const std::vector<Ref<SceneObject>>& tails) {
    std::vector<SceneObject*> going;
    going.reserve(tails.size());
    for (const auto& r : tails)
        if (SceneObject* t = r.get()) going.push_back(t);
    // One at a time, each segment searched the list of those in use and then swept it for
    // destroyed ones: a long body leaving view cost a pass over every segment in use per
    // segment. Here each segment's first entry is struck out in one pass and the sweep is done
    // once, before the count is taken.
    if (going.empty()) return;
    std::vector<uint64_t> keys;
    keys.reserve(going.size());
    for (SceneObject* t : going) keys.push_back(t->handle().Key());
    std::sort(keys.begin(), keys.end());
    std::vector<bool> struck(keys.size(), false);
    auto& active = tailPool.ActiveTails;
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](const Ref<SceneObject>& r) {
                                    const uint64_t k = r.handle().Key();
                                    auto at = std::lower_bound(keys.begin(), keys.end(), k);
                                    for (; at != keys.end() && *at == k; ++at) {
                                        size_t i = static_cast<size_t>(at - keys.begin());
                                        if (!struck[i]) {
                                            struck[i] = true;
                                            return true;
                                        }
                                    }
                                    return false;
                                }),
                 active.end());
    SceneObject* pool = tailPool.InactiveTailParent.get();
    for (SceneObject* t : going) {
        if (pool && pool->ChildCount() < kPoolLimit) {
            t->SetParent(pool);
        } else {
            scene().Destroy(t);
        }
    }
    DropDead(active);
    tailPool.TailCount = static_cast<int>(active.size()) + (pool ? pool->ChildCount() : 0);
}

void WormManager::ResetTailColor(SceneObject* T) {
    tailPool.TailBlock.SetColor(kTintColor, tailPool.DefaultTailTint);
    if (auto* r = T->GetComponent<SpriteRenderer>()) r->SetPropertyBlock(tailPool.TailBlock);
}

void WormManager::SetBackground() {
    SceneObject* bg = Background.get();
    if (!bg) return;
    float A = AreaSize;
    if (auto* r = bg->GetComponent<SpriteRenderer>()) r->SetSize({A, A});
    if (bg->ChildCount() > 0)
        if (auto* r = bg->GetChild(0)->GetComponent<SpriteRenderer>()) r->SetSize({A, A});
    AreaBounds = Bounds({0, 0, 0}, {A, A, 1});
    const float w = 0.355f;
    Vec2 places[4] = {{0, A / 2 - w}, {0, -A / 2 + w}, {A / 2 - w, 0}, {-A / 2 + w, 0}};
    for (int i = 0; i < 4; ++i)
        if (bg->ChildCount() > i + 1) SetBorder(bg->GetChild(i + 1), places[i], A, 10.0f, w);
}

void WormManager::SetBorder(SceneObject* col, Vec2 pos, float scale, float Rad, float BorderWidth) {
    if (auto* poly = col->GetComponent<PolylineCollider>()) poly->SetEdgeRadius(Rad);
    Vec2 out = pos.Normalized() * Rad;
    col->SetPosition({pos.x + out.x, pos.y + out.y, 0});
    col->SetLocalScale(Vec3::One() * (2 * Rad + scale - 2 * BorderWidth));
}

// For one drawn frame: the debug view outlines the current boxes on every frame, and copies
// kept longer would trail behind them as the view moves on.
void WormManager::DrawCube(Vec3 center, Vec3 size, Color c) {
    if (Graphics* g = scene().graphics())
        g->DrawRect(center, size, c, g->DebugCategoryNamed(kNearRangeDebug));
}

}  // namespace wm
