/*
 * Builds the corner map of the arena with pictures painted in code, and the templates of its dots
 * and death marks. BuildFoodMap puts the panel together in a fixed child order, then stores the
 * panel and both templates in the food manager, which places the copies. A death mark carries an
 * animator that plays a short pop once and then a looping beat.
 */
#include "content/food_map_ui.hpp"

#include <cmath>

#include "content/paint.hpp"
#include "food/food_manager.hpp"
#include "platform/math/det_math.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/sprite_factory.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {

constexpr float kMargin = 18;  // from the screen's lower right corner, UI units
constexpr float kDotSize = 5, kPlayerMarkerSize = 15, kDeathMarkSize = 16;
constexpr float kPop = 0.3f;  // seconds a death mark takes to settle

// The arena in small: a dark glass square with a faint grid, edged in the walls' red.
Image MapPanel() {
    const int n = 256;
    RoundedRectStyle st;
    st.radius = 14;
    st.top = {0.06f, 0.08f, 0.14f, 0.5f};
    st.bottom = {0.03f, 0.04f, 0.08f, 0.5f};
    st.borderWidth = 3;
    st.borderColor = {1, 0.32f, 0.42f, 0.6f};
    Image img = RoundedRect(n, n, st);
    const Color grid{0.55f, 0.7f, 1, 0.08f};
    // Three lines each way, at 64, 128 and 192 of 256 pixels, cut the panel into quarters. They
    // stop 8 pixels short of the sides, clear of the 3-pixel border.
    for (int i = 1; i < 4; ++i) {
        const float at = static_cast<float>(n) * static_cast<float>(i) / 4;
        paint::Line(img, {at, 8}, {at, n - 8.0f}, 2, grid);
        paint::Line(img, {8, at}, {n - 8.0f, at}, 2, grid);
    }
    return img;
}

Image Dot() {
    Image img(16, 16, 0);
    paint::Circle(img, {8, 8}, 6, Color::White(), 2);
    return img;
}

Image PlayerMarker() {
    Image img(48, 48, 0);
    paint::Glow(img, {24, 24}, 23, Color{0.5f, 1, 0.85f, 0.7f});
    paint::Circle(img, {24, 24}, 10, Color::White(), 1.5f);
    paint::Ring(img, {24, 24}, 13, 3, Color{0.55f, 1, 0.85f, 1}, 1.5f);
    return img;
}

// A red cross in a soft red glow.
Image DeathMark() {
    Image img(48, 48, 0);
    paint::Glow(img, {24, 24}, 23, Color{1, 0.2f, 0.25f, 0.6f});
    const Color red{1, 0.35f, 0.38f, 1};
    paint::Line(img, {15, 15}, {33, 33}, 6, red, 1.5f);
    paint::Line(img, {33, 15}, {15, 33}, 6, red, 1.5f);
    return img;
}

// A square image at offset zero from its anchor. It ignores the pointer, so the map never blocks
// what lies under it.
SceneObject* CentredImage(Scene& scene, const char* name, SceneObject* parent, float size,
                          SpritePtr sprite, Color colour = Color::White()) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* r = o->AddComponent<UIRect>();
    r->SetSizeDelta({size, size});
    r->SetAnchoredPosition({0, 0});
    auto* img = o->AddComponent<UIImage>();
    img->SetSprite(std::move(sprite));
    img->SetColor(colour);
    img->SetRaycastTarget(false);
    return o;
}

}  // namespace

std::shared_ptr<const AnimatorController> DeathMarkController() {
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Pop";
    // Only the alpha of the colour is replaced, so a tinted mark keeps its tint; an object without
    // an image is just scaled.
    auto pose = [](Animator& a, float scale, float alpha) {
        a.object()->SetLocalScale({scale, scale, 1});
        if (auto* img = a.object()->GetComponent<UIImage>()) {
            Color col = img->GetColor();
            col.a = alpha;
            img->SetColor(col);
        }
    };
    c->states.push_back({"Pop", kPop, false, "Beat", "", [pose](Animator& a, float t, float) {
                             // k * (2 - k) eases out: halfway through, the scale has already
                             // dropped from 2.2 to 1.3. The pop ends at scale 1 and full opacity,
                             // where the beat begins, so the change of state shows no jump.
                             const float k = Clamp01(t / kPop);
                             pose(a, 2.2f - 1.2f * k * (2 - k), 0.3f + 0.7f * k);
                         }});
    c->states.push_back({"Beat", 0.8f, true, "", "", [pose](Animator& a, float t, float) {
                             // One whole sine turn per 0.8 s, between 0.88 and 1.12, so the end of
                             // a loop meets its start.
                             pose(a, 1 + 0.12f * SinDeg(360 * t / 0.8f), 1);
                         }});
    return c;
}

SceneObject* BuildFoodMap(Scene& scene, SceneObject* parent, SceneObject* templates,
                          RenderBackend& backend, FoodManager& food) {
    SceneObject* map = scene.CreateObject("FoodMap", parent);
    auto* r = map->AddComponent<UIRect>();
    // Anchor and pivot share the lower right corner, hence a negative margin across and a positive
    // one up.
    r->SetAnchor({1, 0});
    r->SetPivot({1, 0});
    r->SetSizeDelta({kFoodMapSize, kFoodMapSize});
    r->SetAnchoredPosition({-kMargin, kMargin});
    auto* bg = map->AddComponent<UIImage>();
    bg->SetSprite(MakeSprite(backend, MapPanel(), {1, 1}, "food-map"));
    bg->SetRaycastTarget(false);

    // The dots' container covers the panel, so its centre (every dot's origin) is the map's.
    SceneObject* dots = scene.CreateObject("Dots", map);
    auto* dr = dots->AddComponent<UIRect>();
    dr->SetAnchors({0, 0}, {1, 1});
    dr->SetSizeDelta({0, 0});
    dr->SetAnchoredPosition({0, 0});
    // Has to be created after Dots: the order of creation makes it child 1.
    CentredImage(scene, "PlayerMarker", map, kPlayerMarkerSize,
                 MakeSprite(backend, PlayerMarker(), {1, 1}, "map-player"));

    // The dot is painted white, so this colour alone decides how it looks on the map.
    food.FoodMarkerPref =
        CentredImage(scene, "FoodMapDot", templates, kDotSize,
                     MakeSprite(backend, Dot(), {1, 1}, "map-dot"), Color{0.85f, 1, 0.62f, 0.55f});
    SceneObject* mark = CentredImage(scene, "WormDeathMark", templates, kDeathMarkSize,
                                     MakeSprite(backend, DeathMark(), {1, 1}, "map-death"));
    mark->AddComponent<Animator>()->SetController(DeathMarkController());
    food.WormDeathMarkPref = mark;
    food.FoodMap = map;
    return map;
}

}  // namespace wm
