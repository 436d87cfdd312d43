// The end of a bite: the swallowed item goes back to its pool, and the player's points float
// away from the head as short-lived "+" markers.
#include <string>

#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

FoodConsumePoint::FoodConsumePoint(SceneObject* origin, SceneObject* render, Random& rng)
    : Origin(origin), Render(render) {
    Speed = rng.Range(1.0f, 3.0f);
    Dir = Rotate(Vec3(0, 1, 0), rng.Range(0.0f, 360.0f));
}

void FoodManager::ConsumeFood(SceneObject* Food) {
    // Taking it out of play names and tags it for its pool, which also clears the mark the
    // swallowing worm left on it.
    if (!Food) return;
    UnuseFood(Food);
}

void FoodManager::AddConsumePoint(SceneObject* origin, int Count) {
    const SceneObject* tmpl = FoodConsumePointPref.get();
    if (!tmpl) return;
    SceneObject* marker = scene().Instantiate(*tmpl, FoodConsumePointParent.get());
    Random& rng = scene().random();
    Color color = FoodConsumePointGradient.Evaluate(rng.Value());
    if (auto* text = marker->GetComponentInChildren<UIText>(true)) {
        text->SetColor(color);
        text->SetText("+" + std::to_string(Count));
    }
    ConsumePoints.emplace_back(origin, marker, rng);
}

void FoodManager::MoveConsumePoints() {
    const Camera* cam = Cam.get();
    if (!cam) return;
    // Markers sit on the screen the player sees: the arena's main camera places them.
    const Graphics* g = scene().graphics();
    const Camera* view = g && g->MainCamera() ? g->MainCamera() : cam;
    const float dt = scene().time().DeltaTime();
    const float reach = cam->OrthographicSize() / 2;
    for (size_t i = 0; i < ConsumePoints.size();) {
        FoodConsumePoint& point = ConsumePoints[i];
        point.Tick += point.Speed * dt;
        SceneObject* marker = point.Render.get();
        if (marker) {
            // A marker whose worm has gone stays where it was and still fades out.
            if (const SceneObject* origin = point.Origin.get()) {
                Vec3 p = origin->Position() + point.Dir * point.Tick * reach;
                marker->SetPosition(view->WorldToScreenPoint(p));
            }
            marker->SetLocalScale(Clamp01(1.5f - point.Tick));
        }
        if (!marker || point.Tick >= 1) {
            if (marker) scene().Destroy(marker);
            ConsumePoints.erase(ConsumePoints.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace wm
