// The food field around the player's view: laid out in 9-unit group cells, refreshed in
// strips whenever the snapped player position moves one step, trimmed behind the view.
#include <algorithm>
#include <cmath>

#include "food/food_manager.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {

namespace {

constexpr float kCellSize = 9;
constexpr float kPotionBodyScale = 0.4f;
constexpr float kMapRedrawSeconds = 2;

Vec2 CellOf(float px, float py) {
    return {kCellSize * RoundHalfEven(px / kCellSize), kCellSize * RoundHalfEven(py / kCellSize)};
}

bool HasCell(const std::vector<Vec2>& cells, Vec2 c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// The field's camera looks at the arena plane from z = -10, straight above the player.
void PlaceOn(Camera& cam, Vec3 player) { cam.object()->SetPosition({player.x, player.y, -10}); }

void DestroyChildren(Scene& scene, SceneObject* parent) {
    if (!parent) return;
    for (SceneObject* c : parent->Children()) scene.Destroy(c);
}

}  // namespace

Vec2 FoodManager::GetCameraViewport(float x, float y) const {
    const Camera* cam = Cam.get();
    if (!cam) return {};
    // The depth of the camera's own z puts the point on the arena plane.
    float depth = -cam->object()->Position().z;
    return cam->ViewportToWorldPoint({x, y, depth}).xy();
}

void FoodManager::Play() {
    // The camera still stands where the last match (or the origin) left it: the first field
    // must be laid out around the player's own view.
    if (const SceneObject* player = Player.get())
        if (Camera* cam = Cam.get()) PlaceOn(*cam, player->Position());
    float p = SpawnPadding;
    SpawnFoodArea(GetCameraViewport(-p, -p), GetCameraViewport(1 + p, 1 + p));
    if (Player) UpdateFoodMap();
}

void FoodManager::Exit() {
    DestroyChildren(scene(), ActiveFoodParent.get());
    DestroyChildren(scene(), InactiveFoodParent.get());
    Player = nullptr;
    Foods.clear();
    MiscFood.clear();
    FoodGroups.clear();
    ConsumePoints.clear();
    DestroyChildren(scene(), FoodConsumePointParent.get());
    LatestPos = {};
}

void FoodManager::SpawnFoodArea(Vec2 Start, Vec2 End) {
    const FoodGrid grid = PlayerGrid();
    const int columns = grid.columns;
    const int groupLength = grid.groupLength;

    const float w = std::fabs(GetCameraViewport(1, 0).x - GetCameraViewport(0, 0).x) /
                    static_cast<float>(columns);
    // Without a camera there is no view to divide into columns.
    if (!(w > 0)) return;

    const float lo = 2 * w - AreaSize / 2, hi = AreaSize / 2 - 2 * w;
    auto snap = [&](float v) { return Clamp(w * RoundHalfEven(v / w), lo, hi); };
    const float sx = snap(Start.x), sy = snap(Start.y), ex = snap(End.x), ey = snap(End.y);

    const int rows = static_cast<int>(std::fabs(ey - sy) / w) + 1;
    const int cols = static_cast<int>(std::fabs(ex - sx) / w) + 1;
    const float colSpan = std::max(static_cast<float>(cols - 1), 0.00001f);
    const float rowSpan = std::max(static_cast<float>(rows - 1), 0.00001f);

    Random& rng = scene().random();
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) {
            float px = sx + (ex - sx) * static_cast<float>(k) / colSpan;
            float py = sy + (ey - sy) * static_cast<float>(r) / rowSpan;
            Vec2 c = CellOf(px, py);
            if (HasCell(FoodGroups, c)) continue;

            // The bound is drawn again before every item, which favours small clusters.
            for (int n = 0;; ++n) {
                int m = rng.Range(0, groupLength + 1);
                if (n >= m) break;
                float a = rng.Range(-9.0f, 9.0f);
                float b = rng.Range(-9.0f, 9.0f);
                SpawnFood(Vec3(c.x + a / 3, c.y + b / 3, 0), FoodType::Default);
            }

            if (const Potion* potion = GetRandomPotion()) {
                float a = rng.Range(-9.0f, 9.0f);
                float b = rng.Range(-9.0f, 9.0f);
                if (SceneObject* item =
                        SpawnFood(Vec3(c.x + 0.5f * a, c.y + 0.5f * b, 0), FoodType::Misc)) {
                    if (item->ChildCount() > 0) item->GetChild(0)->SetLocalScale(kPotionBodyScale);
                    if (auto* sr = item->GetComponentInChildren<SpriteRenderer>(true))
                        sr->SetSprite(potion->Image);
                    ApplyFoodName(item, potion->Name);
                }
            }
            FoodGroups.push_back(c);
        }
    }

    if (rng.Range(0, 30) == 15) {
        float x = rng.Range(sx, ex);
        float y = rng.Range(sy, ey);
        SpawnCoin(Vec3(x, y, 0));
    }
}

void FoodManager::UpdateFoods(Vec3 newPos) {
    const Vec3 d = newPos - LatestPos;
    // The lists are ordered on every refresh; the counter only records that one happened.
    ++SortCount;
    SortCount = 0;
    SortFood(newPos);
    DestroyFoodArea();

    const float p = SpawnPadding;
    if (d.x > 0)
        SpawnFoodArea(GetCameraViewport(1, -p), GetCameraViewport(1 + p, 1 + p));
    else if (d.x < 0)
        SpawnFoodArea(GetCameraViewport(0, -p), GetCameraViewport(-p, 1 + p));
    if (d.y > 0)
        SpawnFoodArea(GetCameraViewport(-p, 1), GetCameraViewport(1 + p, 1 + p));
    else if (d.y < 0)
        SpawnFoodArea(GetCameraViewport(-p, -p), GetCameraViewport(1 + p, 0));

    FoodCount = (ActiveFoodParent ? ActiveFoodParent->ChildCount() : 0) +
                (InactiveFoodParent ? InactiveFoodParent->ChildCount() : 0);
    GroupCount = static_cast<int>(FoodGroups.size());
}

void FoodManager::DestroyFoodArea() {
    const BoxCollider* view = ViewportCol.get();
    if (!view) return;
    const Bounds b = view->GetBounds();
    const Bounds keep({b.center.x, b.center.y, 0}, {b.size.x, b.size.y, 0});
    const Bounds wide(keep.center, {b.size.x * 1.5f, b.size.y * 1.5f, 0});

    // Farthest first after the ordering, so each walk stops at the first entry worth keeping.
    auto trim = [this](std::vector<Ref<SceneObject>>& list, const Bounds& area) {
        while (!list.empty()) {
            SceneObject* item = list.front().get();
            if (item) {
                Vec3 p = item->Position();
                if (area.Contains({p.x, p.y, 0})) break;
            }
            size_t before = list.size();
            UnuseFood(item);
            if (list.size() >= before) list.erase(list.begin());
        }
    };
    trim(Foods, keep);
    trim(MiscFood, wide);

    auto kept = std::find_if(FoodGroups.begin(), FoodGroups.end(), [&](Vec2 c) {
        return keep.Contains({c.x, c.y, 0});
    });
    FoodGroups.erase(FoodGroups.begin(), kept);
}

void FoodManager::OnUpdate() {
    const SceneObject* player = Player.get();
    if (!player) return;
    const Vec3 pos = player->Position();

    if (Camera* cam = Cam.get()) {
        PlaceOn(*cam, pos);
        const float step = cam->OrthographicSize() / 2.5f;
        if (step > 0) {
            Vec3 q(step * RoundHalfEven(pos.x / step), step * RoundHalfEven(pos.y / step), pos.z);
            if (Distance(q, LatestPos) >= step) {
                UpdateFoods(q);
                LatestPos = q;
            }
        }
    }

    MapUpdateTick += scene().time().DeltaTime();
    if (MapUpdateTick >= kMapRedrawSeconds) {
        UpdateFoodMap();
        MapUpdateTick = 0;
    }

    MoveConsumePoints();
}

}  // namespace wm
