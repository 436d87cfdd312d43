/*
 * Turns the live scene into a BotSight, has the course choose from it, and plays the choice back
 * as injected mouse input. Fly drives this: it adds up frame time and acts only once
 * kGlanceSeconds has passed, so the pilot leaves pointer and button as they are in between. Look
 * collects the sight, with View and AddBody leaving out what the camera does not show. LetGo
 * releases the pilot's own press and makes the next flying frame glance at once.
 */
#include "program/bot_pilot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "arena/worm_manager.hpp"
#include "food/food_item.hpp"
#include "food/food_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

// The part of the arena plane the camera shows.
struct View {
    Vec2 lo, hi;
    bool Shows(Vec2 p, float radius) const {
        return p.x >= lo.x - radius && p.x <= hi.x + radius && p.y >= lo.y - radius &&
               p.y <= hi.y + radius;
    }
};

// OrthographicSize is half the view's height: with 5 and an aspect of 1.6, a camera at (10, 0)
// shows x from 2 to 18 and y from -5 to 5.
View ViewOf(const Camera& camera) {
    Vec2 c = camera.object()->Position().xy();
    float halfH = camera.OrthographicSize(), halfW = halfH * camera.Aspect();
    return {{c.x - halfW, c.y - halfH}, {c.x + halfW, c.y + halfH}};
}

float SpeedOf(const Worm& w) { return w.MoveSpeed * w.MovePower * w.potions.SpeedPotionValue; }

// Another worm as the screen shows it: its body, and the stretch ahead of its head that it
// is about to cover.
void AddBody(const Worm& w, const View& view, std::vector<BotObstacle>& out) {
    const PolylineCollider* tail = w.TailCollider.get();
    float r = tail ? tail->EdgeRadius() : 0.25f * w.WormScale;
    // The radius divides the lead distance below, so zero or NaN must leave here; the negated test
    // catches both.
    if (!(r > 0)) return;
    for (const Vec3& p : w.TailPos)
        if (view.Shows(p.xy(), r)) out.push_back({p.xy(), r});
    const SceneObject* head = w.Head();
    Vec2 at = head->Position().xy(), up = head->Up().xy().Normalized();
    // Circles one radius apart overlap, leaving no gap along the lead. At speed 3.2 and radius
    // 0.25, one second gives 12.8, rounded up to 13, so 14 circles counting the one on the head.
    int ahead = static_cast<int>(std::ceil(SpeedOf(w) * BotPilot::kRivalLeadSeconds / r));
    for (int k = 0; k <= ahead; ++k) {
        Vec2 p = at + up * (static_cast<float>(k) * r);
        if (view.Shows(p, r)) out.push_back({p, r});
    }
}

}  // namespace

BotPilot::BotPilot(Scene& scene, Input& input, const Ref<WormManager>& arena,
                   const Ref<FoodManager>& food, const Ref<Camera>& camera)
    : scene_(scene), input_(input), arena_(arena), food_(food), camera_(camera) {}

BotSight BotPilot::Look(const Worm& player, const Camera& camera) const {
    BotSight s;
    const SceneObject* head = player.Head();
    s.head = head->Position().xy();
    s.heading = head->Up().xy().Normalized();
    const auto* trigger = head->GetComponent<CircleCollider>();
    s.headRadius = trigger ? trigger->WorldRadius() : 0.3f * player.WormScale;
    s.speed = SpeedOf(player);
    // The player's head turns at 10 x the turn rate (radians a second, for small steps).
    s.turnRadius = s.speed / (10 * std::max(player.RotateSpeed, 0.05f));
    s.length = player.Length;
    if (const WormManager* arena = arena_.get()) {
        Vec3 lo = arena->AreaBounds.min(), hi = arena->AreaBounds.max();
        s.arenaMin = lo.xy();
        s.arenaMax = hi.xy();
    }

    View view = ViewOf(camera);
    if (const FoodManager* food = food_.get())
        if (const SceneObject* items = food->ActiveFoodParent.get())
            for (const SceneObject* item : items->Children()) {
                if (!item->ActiveSelf() || food_item::IsSwallowed(item)) continue;
                Vec2 p = item->Position().xy();
                // Food counts by its centre alone, whereas a body circle counts as soon as its
                // edge shows.
                if (view.Shows(p, 0)) s.food.push_back(p);
            }

    std::vector<Worm*> worms;
    scene_.FindAll(worms);
    for (const Worm* w : worms)
        if (w != &player && w->Initialized && !w->Death) AddBody(*w, view, s.bodies);
    return s;
}

void BotPilot::Fly() {
    WormManager* arena = arena_.get();
    Worm* player = arena && arena->playing && !arena->Paused ? arena->PlayerWorm() : nullptr;
    Camera* camera = camera_.get();
    if (!player || !camera) {
        LetGo();
        return;
    }
    float dt = scene_.time().DeltaTime();
    sinceGlance_ += dt;
    if (sinceGlance_ < kGlanceSeconds) return;
    sight_ = Look(*player, *camera);
    // The course gets the whole time since the last glance, not dt: its sprint and rest timers
    // would otherwise miss the frames skipped in between. The reset must therefore come after.
    choice_ = course_.Choose(sight_, sinceGlance_);
    sinceGlance_ = 0;

    Vec2 aim = sight_.head + choice_.heading * (kAimShare * camera->OrthographicSize());
    Vec3 screen = camera->WorldToScreenPoint({aim.x, aim.y, 0});
    float maxX = static_cast<float>(input_.ScreenWidth() - 1);
    float maxY = static_cast<float>(input_.ScreenHeight() - 1);
    pointer_ = {Clamp(screen.x, 0.0f, maxX), Clamp(screen.y, 0.0f, maxY)};
    input_.InjectMouseMove(pointer_);
    // Only a change is injected, measured against the button's state in the input; holding_
    // becomes true only through a press the pilot made itself.
    if (choice_.sprint != input_.MouseHeld(MouseButton::Left)) {
        input_.InjectMouseButton(MouseButton::Left, choice_.sprint);
        holding_ = choice_.sprint;
    }
}

void BotPilot::LetGo() {
    if (holding_ && input_.MouseHeld(MouseButton::Left))
        input_.InjectMouseButton(MouseButton::Left, false);
    holding_ = false;
    sinceGlance_ = kGlanceSeconds;
}

}  // namespace wm
