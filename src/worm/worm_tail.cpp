// The tail: positions that chase the head with a soft pull, one-at-a-time growth and
// shrinking toward the wanted count, pooled segment objects, and the polyline collider.
#include "platform/math/scalar.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kPullKeep = 0.4f;    // share of a gap's excess over the spacing that remains
constexpr float kCloseRange = 1.1f;  // in spacings: closer entries glide onto their predecessor
constexpr float kGlideRate = 4;
constexpr float kGrowGap = 0.9f;      // in spacings: the end must have moved on before a copy
constexpr float kShrinkRate = 4;      // one entry removed per 0.25 s
constexpr int kFirstBunchIndex = 10;  // inner entries past this one can mark the tail bunched
constexpr int kMinLengthRuleCount = 10;

}  // namespace

void Worm::ControlTails() {
    float sdt = scene().time().SmoothDeltaTime();
    Vec3 headPos = Head()->Position();
    int n = static_cast<int>(TailPos.size());
    // A zero scale would divide by zero; such a worm simply glides all the way.
    float glide = WormScale > 0 ? kGlideRate * sdt / WormScale : 1.0f;
    // Each entry follows the one before it as that one has just moved: a chain, so the
    // spacing and the previous entry stay in registers rather than being read back.
    const float density = Density;
    const bool endGlides = n == TailCount;
    Vec3* pos = TailPos.data();
    Vec3 p = headPos;
    bool bunched = false;
    for (int i = 0; i < n; ++i) {
        Vec3 c = pos[i];
        float d = Distance(p, c);
        if (d > density) {
            float gap = Clamp(density + kPullKeep * (d - density), 0.0f, 2 * density);
            c = p - (p - c).Normalized() * gap;
        }
        if (d < kCloseRange * density) {
            if (d < density && kFirstBunchIndex < i && i < n - 2) bunched = true;
            // The end entry stays behind while the tail grows, which is how it lengthens.
            if (i != n - 1 || endGlides) c = Lerp(pos[i], p, glide);
        }
        pos[i] = c;
        p = c;
    }
    if (!Visible) return;

    if (bunched) {
        tail.HasStaticTail = true;
    } else if (tail.HasStaticTail) {
        tail.HasStaticTail = false;
        if (n < TailCount) AddLength(0);
    }

    size_t shown = TailSkin.size() < TailPos.size() ? TailSkin.size() : TailPos.size();
    p = headPos;
    for (size_t i = 0; i < shown; ++i) {
        Vec3 c = pos[i];
        if (SceneObject* seg = TailSkin[i].get()) {
            seg->SetPosition(c);
            seg->SetUp((p - c).Normalized());
        }
        p = c;
    }
}

void Worm::SyncTailCount() {
    if (!tail.FirstGenerated) return;
    float sdt = scene().time().SmoothDeltaTime();
    int n = static_cast<int>(TailPos.size());

    if (n < TailCount && !tail.HasStaticTail) {
        // A second entry is a copy of the first; later ones wait until the end has moved on.
        if (n == 0) {
            TailPos.push_back(Head()->Position());
        } else if (n == 1 || Distance(TailPos[n - 1], TailPos[n - 2]) > kGrowGap * Density) {
            TailPos.push_back(TailPos.back());
        }
        n = static_cast<int>(TailPos.size());
    }

    // The slide needs two entries; a bunched flag on a shorter tail has nothing to remove.
    bool shrink = (n > TailCount && n > kMinLengthRuleCount) || tail.HasStaticTail;
    if (shrink && n >= 2) {
        tail.DecreasingTick -= kShrinkRate * sdt;
        if (!tail.InitializeDecrease) {
            tail.DecreaseDistance = Distance(TailPos[n - 1], TailPos[n - 2]);
            tail.DecreasingTick = 1;
            tail.InitializeDecrease = true;
        }
        Vec3 prev = TailPos[n - 2];
        TailPos[n - 1] = prev - (prev - TailPos[n - 1]).Normalized() *
                                    (tail.DecreaseDistance * tail.DecreasingTick);
        if (tail.DecreasingTick <= 0) {
            tail.DecreasingTick = 1;
            tail.InitializeDecrease = false;
            TailPos.pop_back();
            size_t last = static_cast<size_t>(n - 1);
            if (TailSkin.size() > last) {
                SceneObject* seg = TailSkin[last].get();
                WormArena* m = WManager.get();
                if (seg && m) m->UnuseTail(seg);
                TailSkin.erase(TailSkin.begin() + static_cast<long>(last));
            }
        }
    } else if (tail.InitializeDecrease) {
        tail.DecreasingTick = 1;
        tail.InitializeDecrease = false;
    }

    while (TailSkin.size() < TailPos.size()) {
        size_t before = TailSkin.size();
        CreateSegment(static_cast<int>(before));
        if (TailSkin.size() == before) break;  // no segment to be had this frame
    }
}

void Worm::CreateSegment(int k) {
    WormArena* m = WManager.get();
    if (!m || k < 0 || k >= static_cast<int>(TailPos.size())) return;
    SceneObject* seg = m->GetTail(TailPos[static_cast<size_t>(k)], Root());
    if (!seg) return;
    if (auto* r = seg->GetComponent<SpriteRenderer>()) {
        if (Skin) r->SetColor(Skin->GetColorByIndex(k + 1));
        r->SetSortingOrder(-2 - k);
    }
    Vec3 scale = Head()->LocalScale();
    if (Skin && Skin->Sizes.size() >= 2) scale = scale * Skin->GetSizeByIndex(k + 1);
    seg->SetLocalScale(scale);
    TailSkin.push_back(seg);
}

void Worm::SyncTailCollider() {
    PolylineCollider* col = TailCollider.get();
    if (!col) return;
    // A multiplier below 1 would divide by zero; every entry is then a point.
    int m = tail.InactiveTailModuloMultiplier < 1 ? 1 : tail.InactiveTailModuloMultiplier;
    int n = static_cast<int>(TailPos.size());
    if (n <= m) return;
    SceneObject* frame = col->object();
    std::vector<Vec2>& pts = col->EditPoints();
    pts.clear();
    for (int i = 0; i < n / m && i * m <= n - 1; ++i)
        pts.push_back(frame->InverseTransformPoint(TailPos[static_cast<size_t>(i) * m]).xy());
    if (n % m != 0) pts.push_back(frame->InverseTransformPoint(TailPos.back()).xy());
    col->CommitPoints();
}

}  // namespace wm
