// Visual feedback of the body: the glow of a newly spawned worm that cannot die yet, and the
// pulse that runs along a sprinting worm (a swelling toward the head, a tint toward the tail).
#include <algorithm>
#include <cmath>

#include "platform/math/color.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {

constexpr float kWaveRate = 3;        // strength and phase change per second
constexpr float kGlowSeconds = 3;     // matches the spawn protection
constexpr int kWavePeriod = 16;       // segments per repetition of the pattern
constexpr float kWaveStep = 0.0625f;  // 1 / kWavePeriod

float TintWeight(float phase, float strength) {
    return ((std::sin(kPi * phase) + 1) / 1.6f + 0.2f) * strength;
}

}  // namespace

void Worm::ControlWavingSkin() {
    float sdt = scene().time().SmoothDeltaTime();
    if (Sprint && WaveTick < 1) {
        WaveTick += kWaveRate * sdt;
    } else if (!Sprint && WaveTick > 0) {
        WaveTick -= kWaveRate * sdt;
        if (WaveTick <= 0) WaveVTick = 0;
    }

    if (SpawnTime < kGlowSeconds) {
        Color tint = Lerp(DefaultColor, GlowColor, Clamp01(kGlowSeconds - SpawnTime));
        SetTailColor(Head(), tint);
        for (const auto& seg : TailSkin) WearHeadProp(seg.get());
        return;
    }
    if (WaveTick <= 0) return;

    WaveVTick -= kWaveRate * sdt;
    float amplitude = std::max(1.0f, 0.5f * WormScale);
    Head()->SetLocalScale(WormScale *
                          Generation::GetWavingValue(WaveVTick, WaveTick, 0, amplitude));
    SetTailColor(Head(), Lerp(DefaultColor, GlowColor, TintWeight(WaveVTick - 0.5f, WaveTick)));

    // The pattern repeats every kWavePeriod segments: a phase's swelling and tint are worked
    // out once a frame, not two sines a segment.
    struct Phase {
        float scale;
        Color tint;
    };
    Phase phases[kWavePeriod];
    bool made[kWavePeriod] = {};
    bool sized = Skin && Skin->Sizes.size() >= 2;
    for (size_t k = 0; k < TailSkin.size(); ++k) {
        SceneObject* seg = TailSkin[k].get();
        if (!seg) continue;
        int idx = static_cast<int>(k) + 1;
        Phase& ph = phases[idx % kWavePeriod];
        if (!made[idx % kWavePeriod]) {
            made[idx % kWavePeriod] = true;
            float p = static_cast<float>(idx % kWavePeriod) * kWaveStep;
            ph.scale = WormScale * Generation::GetWavingValue(WaveVTick, WaveTick, p, amplitude);
            float w = TintWeight(2 * p + (WaveVTick - 0.5f), WaveTick);
            ph.tint = Lerp(DefaultColor, GlowColor, w);
        }
        float s = ph.scale;
        if (sized) s *= Skin->GetSizeByIndex(idx);
        seg->SetLocalScale(s);
        SetTailColor(seg, ph.tint);
    }
}

void Worm::SetTailColor(SceneObject* T, Color Tint) {
    HeadProp.SetTint(Tint);
    WearHeadProp(T);
}

void Worm::WearHeadProp(SceneObject* T) {
    if (!T) return;
    if (auto* r = T->GetComponent<SpriteRenderer>()) r->SetPropertyBlock(HeadProp);
}

}  // namespace wm
