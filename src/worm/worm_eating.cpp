// Eating: a touched item is valued at once and then pulled into the mouth over a quarter
// of a second; the player's points are shown once per frame as one floating marker.
#include <string>

#include "food/food_item.hpp"
#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kPotionLength = 250;
constexpr float kCoinLength = 50;
constexpr float kMultiplier = 2.5f;
constexpr float kSwallowRate = 4;  // progress per second: a quarter of a second in all
constexpr float kPointsDelay = 0.3f;

}  // namespace

// The next piece of the same body: the first piece met by a ray from the head, trying
// directions ever farther from the heading, left before right. Pieces being swallowed are
// passed over: the bitten one lies just ahead of the head, where the first rays meet it.
SceneObject* Worm::NextCorpsePiece() const {
    Physics& physics = scene().physics();
    const Vec2 origin = Head()->Position().xy();
    const Vec2 up = Head()->Up().xy();
    for (int a = 5; a <= 180; a += 5) {
        for (float side : {1.0f, -1.0f}) {
            Vec2 dir = Rotate(up, side * static_cast<float>(a));
            for (const CastHit2D& hit : physics.RaycastAll(origin, dir)) {
                SceneObject* o = hit.object();
                // The collider sits on the piece's body, whose parent is the item.
                if (o && o->Name() == food_item::kCorpse && !food_item::IsSwallowed(o->Parent()))
                    return o;
            }
        }
    }
    return nullptr;
}

void Worm::ConsumeFood(SceneObject* food) {
    if (!food || !Visible) return;
    for (const FoodConsume& c : ConsumedFoods)
        if (c.Food == food) return;
    food_item::MarkSwallowed(food);
    ++EatenCount;
    EatFood(food);
    const SceneObject* body = food_item::Body(food);
    ConsumedFoods.push_back({Ref<SceneObject>(food), 0, body ? body->LocalScale().x : 0});
}

void Worm::EatFood(SceneObject* food) {
    if (!food || !Visible) return;
    const bool player = IsPlayer();
    float value = kPotionLength;
    auto potionSound = [&] {
        if (player && WManager) WManager->PlayPotionSound();
    };

    switch (food_item::KindOf(food)) {
        case food_item::Kind::ZoomOut:
            SetPotion_ZoomOut();
            potionSound();
            break;
        case food_item::Kind::MagnetFood:
            SetPotion_MagnetFood();
            potionSound();
            break;
        case food_item::Kind::SpeedBoost:
            SetPotion_SpeedBoost();
            potionSound();
            break;
        case food_item::Kind::MultiplyPoint:
            SetPotion_MultiplyPoint();
            potionSound();
            break;
        case food_item::Kind::Food: {
            int points = FManager ? FManager->GetFoodValue(food) : 16;
            EatQueuedPoint += points;
            value = static_cast<float>(points);
            break;
        }
        case food_item::Kind::Corpse: {
            int points = scene().random().Range(8, 25);
            EatQueuedPoint += points;
            if (WManager) WManager->CountCorpseEaten();
            if (SceneObject* next = NextCorpsePiece()) TrackCorpse(next);
            value = static_cast<float>(points);
            break;
        }
        case food_item::Kind::Coin:
            if (WManager) {
                WManager->PlayerAddCoin(this);
                WManager->ShowNotif(NotificationType::Coin, this);
                if (player) WManager->PlayCoinSound();
            }
            value = kCoinLength;
            break;
        case food_item::Kind::Other:
            break;
    }

    AddLength(potions.MultiplyPoint ? static_cast<int>(value * kMultiplier)
                                    : static_cast<int>(value));
}

void Worm::AnimateConsumedFoods() {
    const float step = kSwallowRate * scene().time().SmoothDeltaTime();
    const Vec3 mouth = Head()->Position();
    for (size_t i = 0; i < ConsumedFoods.size();) {
        FoodConsume& c = ConsumedFoods[i];
        SceneObject* food = c.Food.get();
        // Gone, or taken back and put out again by the field while being pulled in.
        if (!food || !food_item::IsSwallowed(food)) {
            ConsumedFoods.erase(ConsumedFoods.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (c.Tick < 1) c.Tick += step;
        food->SetPosition(Lerp(food->Position(), mouth, Clamp01(c.Tick * 0.5f)));
        if (SceneObject* body = food_item::Body(food))
            body->SetLocalScale(Lerp(c.DSize, 0.0f, Clamp01(c.Tick)));
        if (c.Tick >= 1) {
            ConsumedFoods.erase(ConsumedFoods.begin() + static_cast<std::ptrdiff_t>(i));
            if (FManager) FManager->ConsumeFood(food);
            continue;
        }
        ++i;
    }
}

void Worm::FinishConsumedFoods() {
    for (auto& f : ConsumedFoods) {
        SceneObject* food = f.Food.get();
        // An item the field has taken back and put out again is no longer this worm's.
        if (!food || !food_item::IsSwallowed(food)) continue;
        if (FManager) {
            FManager->ConsumeFood(food);
        } else {
            food_item::ResetForPool(food);
        }
    }
    ConsumedFoods.clear();
}

void Worm::ShowEatenPoints() {
    if (EatQueuedPoint <= 0) return;
    // Never lowered, so the points of one frame are shown in the next step.
    EatRoutineTick += scene().time().DeltaTime();
    if (EatRoutineTick < kPointsDelay) return;
    if (FManager) FManager->AddConsumePoint(Head(), EatQueuedPoint);
    EatQueuedPoint = 0;
    if (WManager) WManager->PlayEatSound();
}

}  // namespace wm
