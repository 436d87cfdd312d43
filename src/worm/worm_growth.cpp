// Initialisation, the one entry point for length changes, and the mapping from length to
// scale, spacing, segment count, turn rate and the player's zoom.
#include <climits>
#include <cstdint>
#include <memory>

#include "food/food_manager.hpp"
#include "platform/math/scalar.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kEaseRate = 5;  // a visible worm reaches a new size in 0.2 s
constexpr float kEdgeRadiusPerScale = 0.25f;

void SetSprite(SceneObject* head, int child, const SpritePtr& sprite) {
    if (head->ChildCount() <= child) return;
    if (auto* r = head->GetChild(child)->GetComponent<SpriteRenderer>()) r->SetSprite(sprite);
}

}  // namespace

bool Worm::IsPlayer() const { return WManager && WManager->PlayerWorm() == this; }

bool Worm::Playing() const { return WManager && WManager->Playing(); }

void Worm::Initialize(int StartLength, Collider* CameraCol) {
    // Every later step colours and sizes segments from the skin; a worm spawned before any
    // skin was handed out gets the plain default one.
    if (!Skin) Skin = std::make_shared<WormSkin>();
    SpriteRenderer* headRenderer = Head()->GetComponent<SpriteRenderer>();
    if (headRenderer) headRenderer->SetColor(Skin->GetColorByIndex(0));
    HeadProp = PropertySet();
    if (headRenderer) headRenderer->GetPropertyBlock(HeadProp);

    // The arena and the food field are the template's: every copy keeps them.
    if (WManager) AreaSize = WManager->ArenaAreaSize();

    AddLength(StartLength, false, true, CameraCol);

    if (isAI || !Playing()) {
        SetInvisible();
    } else {
        SetVisible();
        CalculateSize();
        if (FManager) FManager->Player = Head();
        if (WManager) WManager->FollowPlayer(this);
    }
    SyncTailCollider();
    if (isAI) InitAI();
    SetSkin();
    Death = false;
    Initialized = true;
}

void Worm::AddLength(int Count, bool /*WaitForSprint*/, bool FirstTime, Collider* CameraCol) {
    // Summed wide so that a huge gain saturates instead of wrapping negative.
    int64_t sum = static_cast<int64_t>(Length) + Count;
    Length = sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
    if (isAI) AIUpdateLength(Length);
    if (Visible) CalculateSize();
    if (!FirstTime) return;
    WormScale = Generation::GetSize(Length);
    Density = WormScale * DefaultDensity;
    TailCount = Generation::GetTailCount(Length);
    TailPos.clear();
    CalculateSize();
    GenerateTailWaves(CameraCol, AreaSize, {10, 40}, 90);
    tail.FirstGenerated = true;
}

void Worm::CalculateSize() {
    TailCount = Generation::GetTailCount(Length);
    RotateSpeed = Generation::GetRotateSpeed(Length);
    if (Visible) {
        growth.TargetScale = Generation::GetSize(Length);
        // Spacing follows the scale the worm has now, so it trails the scale by one change.
        growth.TargetDensity = WormScale * DefaultDensity;
        growth.StartDensity = Density;
        growth.StartScale = WormScale;
        growth.ScaleTick = 0;
        growth.DensityTick = 0;
        if (!isAI && Playing()) WManager->SetPlayerZoom(Generation::GetZoomSize(Length));
        return;
    }
    WormScale = growth.TargetScale = growth.StartScale = Generation::GetSize(Length);
    Density = growth.TargetDensity = growth.StartDensity = WormScale * DefaultDensity;
    growth.ScaleTick = growth.DensityTick = 0;
    Head()->SetLocalScale(WormScale);
    if (PolylineCollider* tail = TailCollider.get()) {
        tail->object()->SetLocalScale(WormScale);
        tail->SetEdgeRadius(kEdgeRadiusPerScale * WormScale);
    }
}

void Worm::EaseGrowth() {
    float step = kEaseRate * scene().time().SmoothDeltaTime();
    if (WormScale != growth.TargetScale) {
        growth.ScaleTick = Clamp01(growth.ScaleTick + step);
        // Land exactly on the target: a float lerp at 1 can stop one ulp short and would
        // keep rescaling every segment each frame.
        WormScale = growth.ScaleTick >= 1
                        ? growth.TargetScale
                        : Lerp(growth.StartScale, growth.TargetScale, growth.ScaleTick);
        Head()->SetLocalScale(WormScale);
        if (PolylineCollider* tail = TailCollider.get())
            tail->SetEdgeRadius(kEdgeRadiusPerScale * WormScale);
        bool sized = Skin && Skin->Sizes.size() >= 2;
        for (size_t i = 0; i < TailSkin.size(); ++i) {
            SceneObject* seg = TailSkin[i].get();
            if (!seg) continue;
            float s = WormScale;
            if (sized) s *= Skin->GetSizeByIndex(static_cast<int>(i) + 1);
            seg->SetLocalScale(s);
        }
    }
    if (Density != growth.TargetDensity) {
        growth.DensityTick = Clamp01(growth.DensityTick + step);
        Density = growth.DensityTick >= 1
                      ? growth.TargetDensity
                      : Lerp(growth.StartDensity, growth.TargetDensity, growth.DensityTick);
    }
}

FoodGrid Worm::FieldGridOf(const SceneObject& player) {
    const Worm* w = player.GetComponent<Worm>();
    int length = w ? w->Length : 0;
    return {Generation::GetFoodColumn(length), Generation::GetFoodGroupLength(length)};
}

void Worm::SetSkin() {
    if (!Skin) return;
    SetSprite(Head(), 0, Skin->EyeImage);
    SetSprite(Head(), 1, Skin->MouthImage);
}

// The same colours and sizes a new worm and its new segments get from a skin.
void Worm::DressInSkin() {
    if (!Skin) return;
    SetSkin();
    if (auto* head = Head()->GetComponent<SpriteRenderer>())
        head->SetColor(Skin->GetColorByIndex(0));
    bool sized = Skin->Sizes.size() >= 2;
    for (size_t k = 0; k < TailSkin.size(); ++k) {
        SceneObject* seg = TailSkin[k].get();
        if (!seg) continue;
        int i = static_cast<int>(k) + 1;
        if (auto* r = seg->GetComponent<SpriteRenderer>()) r->SetColor(Skin->GetColorByIndex(i));
        seg->SetLocalScale(sized ? WormScale * Skin->GetSizeByIndex(i) : WormScale);
    }
}

}  // namespace wm
