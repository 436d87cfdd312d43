#include "content/potion_ui.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "arena/arena_records.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/procedural.hpp"
#include "platform/render/sprite_factory.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {

constexpr Vec2 kBarSize{230, 34};
constexpr float kIconSize = 52;
constexpr float kFillLeft = 44, kFillRight = 9, kFillInset = 9;  // the fill's margins
constexpr float kSlideIn = 0.25f;
constexpr float kSlideOut = 0.33333334f;          // the arena hides the bar when this has passed
constexpr float kOffScreen = -(kBarSize.x + 40);  // anchored x of a bar out of sight
constexpr float kCloseRanks = 14;                 // per second, of the remaining gap

float EaseOut(float t) {
    t = Clamp01(t);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

float EaseIn(float t) {
    t = Clamp01(t);
    return t * t * t;
}

void SetX(Animator& a, float x) {
    if (auto* r = a.object()->GetComponent<UIRect>())
        r->SetAnchoredPosition({x, r->AnchoredPosition().y});
}

UIRect* AddRect(SceneObject* o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos) {
    auto* r = o->AddComponent<UIRect>();
    r->SetAnchor(anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

Image Track() {
    RoundedRectStyle st;
    st.radius = 14;
    st.top = {0.09f, 0.11f, 0.18f, 0.82f};
    st.bottom = {0.05f, 0.06f, 0.11f, 0.82f};
    st.borderWidth = 2;
    st.borderColor = {1, 1, 1, 0.18f};
    return RoundedRect(64, 32, st);
}

// White, so that the image colour gives the potion's; a light band along the top.
Image Fill() {
    RoundedRectStyle st;
    st.radius = 7;
    st.top = {1, 1, 1, 1};
    st.bottom = {0.72f, 0.72f, 0.72f, 1};
    return RoundedRect(32, 16, st);
}

struct BarLook {
    const char* name;
    const char* label;
    uint32_t colour;
};

SceneObject* BuildBar(Scene& scene, SceneObject* holder, const BarLook& look, SpritePtr icon,
                      const SpritePtr& track, const SpritePtr& fill) {
    SceneObject* bar = scene.CreateObject(look.name, holder);
    AddRect(bar, {0, 1}, {0, 1}, kBarSize, {0, 0});
    auto* bg = bar->AddComponent<UIImage>();
    bg->SetSprite(track);
    bg->SetSlice(14, 14);

    // The arena drains the bar through the image on its first child.
    SceneObject* fillObj = scene.CreateObject("Fill", bar);
    auto* fr = fillObj->AddComponent<UIRect>();
    fr->SetAnchors({0, 0}, {1, 1});
    fr->SetSizeDelta({-(kFillLeft + kFillRight), -2 * kFillInset});
    fr->SetAnchoredPosition({(kFillLeft - kFillRight) / 2, 0});
    auto* fi = fillObj->AddComponent<UIImage>();
    fi->SetSprite(fill);
    fi->SetSlice(7, 7);
    fi->SetColor(Color::Rgb(look.colour));
    fi->SetFillMethod(FillMethod::Horizontal);

    SceneObject* label = scene.CreateObject("Label", bar);
    auto* lr = label->AddComponent<UIRect>();
    lr->SetAnchors({0, 0}, {1, 1});
    lr->SetSizeDelta({-(kFillLeft + 2 * kFillRight), 0});
    lr->SetAnchoredPosition({kFillLeft / 2 + kFillRight, 0});
    auto* text = label->AddComponent<UIText>();
    text->SetText(look.label);
    text->SetFontSize(15);
    text->SetBold(true);
    text->SetShadow(true);
    text->SetAlign(TextAlign::MiddleLeft);

    SceneObject* iconObj = scene.CreateObject("Icon", bar);
    AddRect(iconObj, {0, 0.5f}, {0.5f, 0.5f}, {kIconSize, kIconSize}, {kFillLeft / 2 - 2, 0});
    auto* ii = iconObj->AddComponent<UIImage>();
    ii->SetSprite(std::move(icon));
    ii->SetPreserveAspect(true);

    bar->AddComponent<Animator>()->SetController(PotionBarController());
    return bar;
}

}  // namespace

void PotionBarStack::OnUpdate() {
    const float k = Clamp01(kCloseRanks * scene().time().DeltaTime());
    std::vector<Ref<SceneObject>> now;
    const auto& bars = object()->Children();
    for (size_t i = 0; i < bars.size(); ++i) {
        SceneObject* bar = bars[i];
        auto* r = bar->GetComponent<UIRect>();
        if (!r) continue;
        const float target = -Spacing * static_cast<float>(i);
        const Vec2 p = r->AnchoredPosition();
        const bool arrived = std::find(placed_.begin(), placed_.end(), bar) == placed_.end();
        const float y = arrived || std::fabs(target - p.y) < 0.5f ? target : Lerp(p.y, target, k);
        if (y != p.y) r->SetAnchoredPosition({p.x, y});
        now.emplace_back(bar);
    }
    placed_ = std::move(now);
}

std::shared_ptr<const AnimatorController> PotionBarController() {
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Opening";
    c->states.push_back({"Opening", kSlideIn, false, "Shown", "", [](Animator& a, float t, float) {
                             SetX(a, kOffScreen * (1 - EaseOut(t / kSlideIn)));
                         }});
    c->states.push_back({"Shown", 0, false, "", "", [](Animator& a, float, float) { SetX(a, 0); }});
    c->states.push_back(
        {"Closing", kSlideOut, false, "Closed", "",
         [](Animator& a, float t, float) { SetX(a, kOffScreen * EaseIn(t / kSlideOut)); }});
    c->states.push_back(
        {"Closed", 0, false, "", "", [](Animator& a, float, float) { SetX(a, kOffScreen); }});
    c->transitions.push_back({"", "Close", "Closing"});
    c->transitions.push_back({"", "Open", "Opening"});
    return c;
}

SceneObject* BuildPotionPanel(Scene& scene, SceneObject* parent, RenderBackend& backend,
                              const FoodArt& food, PotionBars& bars) {
    SceneObject* panel = scene.CreateObject("PotionPanel", parent);
    // Below the frame-rate readout, room for all four bars.
    AddRect(panel, {0, 1}, {0, 1}, {kBarSize.x, 4 * 42}, {14, -50});

    SceneObject* shown = scene.CreateObject("Shown", panel);
    AddRect(shown, {0, 1}, {0, 1}, {kBarSize.x, 4 * 42}, {0, 0});
    shown->AddComponent<PotionBarStack>();
    SceneObject* hidden = scene.CreateObject("Hidden", panel);
    AddRect(hidden, {0, 1}, {0, 1}, {kBarSize.x, 4 * 42}, {0, 0});
    hidden->SetActive(false);

    const SpritePtr track = MakeSprite(backend, Track(), {1, 1}, "potion-track");
    const SpritePtr fill = MakeSprite(backend, Fill(), {1, 1}, "potion-fill");
    bars.PotionPanel = panel;
    bars.MagnetFoodBar =
        BuildBar(scene, hidden, {"MagnetFoodBar", "Magnet", 0xff4d6d}, food.magnet, track, fill);
    bars.SpeedBoostBar =
        BuildBar(scene, hidden, {"SpeedBoostBar", "Speed", 0xffc233}, food.speed, track, fill);
    bars.ZoomOutBar =
        BuildBar(scene, hidden, {"ZoomOutBar", "Wide View", 0x3ab0ff}, food.zoom, track, fill);
    bars.MultiplyPointBar = BuildBar(scene, hidden, {"MultiplyPointBar", "Points x2.5", 0x39d98a},
                                     food.multiply, track, fill);
    return panel;
}

}  // namespace wm
