// The in-game food map: a square panel whose centre is the arena's. The food dots do not
// follow the real food: 169 dots, made once, sit jittered on a 13 by 13 grid and six of them
// move at every redraw, so the map always looks full. A marker shows the player, and a short
// lived mark every death, real or staged.
#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {

constexpr int kGridSide = 13;
constexpr int kDotCount = kGridSide * kGridSide;
constexpr float kCellsAcross = 14;  // the grid leaves a cell's width free at each edge
constexpr int kDotsMovedPerRedraw = 6;
constexpr float kDeathMarkMinSeconds = 2, kDeathMarkMaxSeconds = 3;
// Children of the panel: the dots' container, the player's marker, then the death marks.
constexpr int kDotsChild = 0, kPlayerMarkerChild = 1, kFirstDeathMark = 2;

float MapWidth(const SceneObject& map) {
    const auto* rect = map.GetComponent<UIRect>();
    return rect ? rect->Width() : 0;
}

void PlaceOnMap(SceneObject* o, Vec2 at) {
    if (auto* rect = o->GetComponent<UIRect>()) rect->SetAnchoredPosition(at);
}

// A dot's place: the centre of its cell (by its number in order of making) plus a fresh
// jitter of up to one cell.
Vec2 DotPlace(int k, float w, Random& rng) {
    const float t = w / kCellsAcross;
    const int column = k % kGridSide, row = k / kGridSide;
    const Vec2 cell{(static_cast<float>(column) / kCellsAcross - 0.5f) * w + t,
                    (static_cast<float>(row) / kCellsAcross - 0.5f) * w + t};
    return cell + rng.InsideUnitCircle() * t;
}

}  // namespace

Vec2 FoodManager::MapPoint(Vec3 world, float w) const {
    // Points outside the arena stick to the map's edge.
    return {Clamp(world.x / AreaSize, -0.5f, 0.5f) * w, Clamp(world.y / AreaSize, -0.5f, 0.5f) * w};
}

void FoodManager::UpdateFoodMap() {
    const SceneObject* player = Player.get();
    SceneObject* map = FoodMap.get();
    if (!player || !map || map->ChildCount() <= kPlayerMarkerChild) return;
    const float w = MapWidth(*map);
    PlaceOnMap(map->GetChild(kPlayerMarkerChild), MapPoint(player->Position(), w));

    SceneObject* dots = map->GetChild(kDotsChild);
    Random& rng = scene().random();
    const SceneObject* dotPref = FoodMarkerPref.get();
    while (dotPref && dots->ChildCount() < kDotCount) {
        SceneObject* dot = scene().Instantiate(*dotPref, dots);
        PlaceOnMap(dot, DotPlace(dots->ChildCount() - 1, w, rng));
    }

    const int n = dots->ChildCount();
    if (n == 0) return;
    for (int i = 0; i < kDotsMovedPerRedraw; ++i) {
        // The last dot is picked twice as often as the others.
        const int k = Clamp(rng.Range(0, n + 1), 0, n - 1);
        PlaceOnMap(dots->GetChild(k), DotPlace(k, w, rng));
    }
}

void FoodManager::ShowDeathMark(Vec3 WorldPos) {
    SceneObject* map = FoodMap.get();
    const SceneObject* pref = WormDeathMarkPref.get();
    if (!map || !pref) return;
    SceneObject* mark = scene().Instantiate(*pref, map);
    PlaceOnMap(mark, MapPoint(WorldPos, MapWidth(*map)));
    scene().DestroyAfter(mark, scene().random().Range(kDeathMarkMinSeconds, kDeathMarkMaxSeconds));
}

int FoodManager::MapDotCount() const {
    const SceneObject* map = FoodMap.get();
    return map && map->ChildCount() > kDotsChild ? map->GetChild(kDotsChild)->ChildCount() : 0;
}

int FoodManager::DeathMarkCount() const {
    const SceneObject* map = FoodMap.get();
    if (!map) return 0;
    int n = 0;
    for (int i = kFirstDeathMark; i < map->ChildCount(); ++i)
        n += map->GetChild(i)->DestroyQueued() ? 0 : 1;
    return n;
}

}  // namespace wm
