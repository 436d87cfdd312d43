// Keeping a few extra worms around the player and letting them go when they drift away.
#include <algorithm>
#include <functional>

#include "arena/worm_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "worm/worm.hpp"

namespace wm {

void WormManager::UpdateNearWormCount() {
    Scene& s = scene();
    // Worms that died since the last update are gone; their empty entries go too, or the list
    // would grow for the whole run.
    NearWorms.erase(
        std::remove_if(NearWorms.begin(), NearWorms.end(), [](const Ref<Worm>& r) { return !r; }),
        NearWorms.end());
    std::vector<Worm*> all;
    s.FindAll(all);
    // The ranked worms by address, so that telling the extras apart costs a search per worm
    // rather than a pass over the whole ranked list.
    std::vector<const Worm*> ranked;
    ranked.reserve(Worms.size());
    for (const Ref<Worm>& r : Worms) ranked.push_back(r.get());
    std::sort(ranked.begin(), ranked.end(), std::less<const Worm*>());
    std::vector<Worm*> extras;
    for (Worm* w : all)
        if (!std::binary_search(ranked.begin(), ranked.end(), w, std::less<const Worm*>()))
            extras.push_back(w);

    if (Worm* p = PlayerWorm()) lastPlayerLength_ = p->Length;
    float L = static_cast<float>(lastPlayerLength_);
    float k = Clamp(1 - L / 1000000.0f, 0.0f, 1.0f);

    // Every worm lives in the arena plane, so the boxes here are laid on it and compared in
    // x and y only.
    Bounds view = ViewportCol ? ViewportCol->GetBounds() : Bounds{};
    Vec3 c{view.center.x, view.center.y, 0};
    Vec3 size{view.size.x, view.size.y, 1};
    NearBounds = Bounds(c, size * (1 + k));
    Bounds spawnBox(c, size * (1 + 0.5f * k));
    SpawnBounds = spawnBox;

    for (size_t i = 0; i < extras.size();) {
        Worm* w = extras[i];
        bool inside = w->TailCollider && w->TailCollider->GetBounds().IntersectsXY(NearBounds);
        if (!inside && !w->InsidePlayerBounds) {
            NearWorms.erase(std::remove_if(NearWorms.begin(), NearWorms.end(),
                                           [w](const Ref<Worm>& r) { return r.get() == w; }),
                            NearWorms.end());
            s.Destroy(w->Root());
            extras.erase(extras.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }

    Camera* main = s.graphics() ? s.graphics()->MainCamera() : Cam.get();
    if (!main) main = Cam.get();
    float o = main ? main->OrthographicSize() : 4;
    float aspect = main ? main->Aspect() : 16.0f / 9.0f;
    Random& rng = s.random();
    while (static_cast<int>(extras.size()) < NearWormCount) {
        Worm* w = SpawnWorm(false, false, false);
        if (!w) break;
        Vec2 p = rng.InsideUnitCircle();
        Vec3 q = Vec3{AreaSize * p.x, AreaSize * p.y, 0} + NearBounds.center;
        Vec3 c1 = AreaBounds.ClosestPoint(q);
        if (std::fabs(c1.x) > AreaSize * 0.5f - 0.25f * o * aspect) c1.x = -c1.x;
        if (std::fabs(c1.y) > AreaSize * 0.5f - 0.25f * o) c1.y = -c1.y;
        Vec3 head = spawnBox.ClosestPoint(c1);
        w->Head()->SetPosition({head.x, head.y, 0});
        // The tail collider's object rides on the head; put it there before the collider is
        // built, or the worm's next step would carry the whole collider off by the distance
        // from the worm's root to its head.
        if (PolylineCollider* tail = w->TailCollider.get())
            tail->object()->SetPosition({head.x, head.y, 0});

        float m0 = (L / 1000000.0f) * 400000.0f;
        int m = static_cast<int>(m0) + 2000;
        if (rng.Range(0, 2) != 0) m = m / 2;
        w->Initialize(rng.Range(0, m), ViewportCol.get());
        extras.push_back(w);
        NearWorms.push_back(w);
        if (Worm* player = PlayerWorm()) w->SetLookatPoint(player->Head()->Position());
    }

    DrawCube(NearBounds.center, NearBounds.size, Color{1, 0, 0, 1});
    DrawCube(spawnBox.center, spawnBox.size, Color{0, 1, 0, 1});
    DrawCube(AreaBounds.center, AreaBounds.size, Color::White());
}

}  // namespace wm
