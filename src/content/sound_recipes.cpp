#include "content/sound_recipes.hpp"

#include <cmath>
#include <string>

#include "content/clip_finish.hpp"
#include "platform/audio/synth.hpp"

namespace wm::sounds {

using namespace wm::synth;

namespace {
constexpr float kPi = 3.14159265f;

float Transpose(float hz, float semitones) { return hz * std::pow(2.0f, semitones / 12.0f); }

int Wrap(int variant, int count) { return ((variant % count) + count) % count; }

// A sine glide with a quiet octave above it: round, like a drop into water.
Samples Bloop(float fromHz, float toHz, float seconds, float tau) {
    Samples s = Sweep(Wave::Sine, fromHz, toHz, seconds);
    s = MixAt(std::move(s), Sweep(Wave::Sine, fromHz * 2, toHz * 2, seconds), 0, 0.18f);
    return ApplyDecay(std::move(s), tau, 0.003f);
}

Samples Pop() {
    Samples body = ApplyDecay(Sweep(Wave::Sine, 850, 320, 0.07f), 0.018f, 0.001f);
    // A breath of noise gives the pop its soft "p".
    Samples puff = LowPass(Tone(Wave::Noise, 0, 0.015f, kRate, 7), 2800);
    puff = ApplyDecay(std::move(puff), 0.003f, 0.0005f);
    return MixAt(std::move(body), puff, 0, 0.35f);
}

// One struck note: sine with a little band-limited square for brightness.
Samples Ding(float hz, float seconds, float tau) {
    Samples s = Tone(Wave::Sine, hz, seconds);
    s = MixAt(std::move(s), Tone(Wave::Square, hz, seconds), 0, 0.22f);
    s = MixAt(std::move(s), Tone(Wave::Sine, hz * 2, seconds), 0, 0.15f);
    return ApplyDecay(LowPass(std::move(s), 6500), tau, 0.0015f);
}

// A soft plucked voice: triangle plus a slightly detuned copy for warmth, and an octave.
Samples Pluck(float hz, float seconds, float tau) {
    Samples s = Tone(Wave::Triangle, hz, seconds);
    s = MixAt(std::move(s), Tone(Wave::Triangle, hz * 1.004f, seconds), 0, 0.6f);
    s = MixAt(std::move(s), Tone(Wave::Sine, hz * 2, seconds), 0, 0.25f);
    return ApplyDecay(std::move(s), tau, 0.003f);
}

Samples WhooshNoise(float seconds, float lowHz, float highHz, uint32_t seed) {
    Samples s = Tone(Wave::Noise, 0, seconds, kRate, seed);
    // The cutoff opens and closes with the swell, which is what makes noise sound like air.
    s = LowPass(std::move(s), [=](float t) {
        float w = std::sin(kPi * t);
        return lowHz + (highHz - lowHz) * w * w;
    });
    return ApplyAdsr(std::move(s), Adsr{seconds * 0.4f, seconds * 0.2f, 0.7f, seconds * 0.4f});
}

// A rising whistle, the "woo" of a cheer.
Samples Whistle(float fromHz, float toHz, float seconds) {
    // Nearly pure, like a whistle; two quiet overtones keep it from sounding like a test tone.
    Samples s = Sweep(Wave::Sine, fromHz, toHz, seconds);
    s = MixAt(std::move(s), Sweep(Wave::Sine, fromHz * 2, toHz * 2, seconds), 0, 0.15f);
    s = MixAt(std::move(s), Sweep(Wave::Sine, fromHz * 3, toHz * 3, seconds), 0, 0.06f);
    s = Tremolo(std::move(s), 7.0f, 0.25f);
    return ApplyAdsr(std::move(s), Adsr{0.04f, 0.08f, 0.75f, seconds * 0.45f});
}

Samples Chord(const float* hz, int count, float seconds) {
    Samples s;
    for (int i = 0; i < count; ++i) {
        // Two saws a few cents apart per note give a gentle chorus; the low-pass keeps it warm.
        Samples voice = Tone(Wave::Saw, hz[i] * 0.9977f, seconds);
        voice = MixAt(std::move(voice), Tone(Wave::Saw, hz[i] * 1.0023f, seconds), 0, 1.0f);
        s = MixAt(std::move(s), voice, 0, 1.0f / static_cast<float>(count));
    }
    s = LowPass(std::move(s), 1800);
    return ApplyAdsr(std::move(s), Adsr{0.06f, 0.2f, 0.55f, seconds * 0.5f});
}
}  // namespace

AudioClip Eat(int variant) {
    int v = Wrap(variant, kEatVariants);
    return FinishLater(
        "eat_" + std::to_string(v),
        [v] {
            Samples s;
            switch (v) {
                case 0:
                    s = Bloop(240, 520, 0.12f, 0.045f);
                    break;
                case 1:
                    s = Bloop(330, 700, 0.10f, 0.035f);
                    break;
                case 2:
                    s = Pop();
                    break;
                default:
                    // "Blub-blub": two small bloops, the second a little higher.
                    s = Bloop(280, 460, 0.07f, 0.025f);
                    s = MixAt(std::move(s), Bloop(380, 640, 0.08f, 0.03f), 0.055f, 0.8f);
                    break;
            }
            return LowPass(std::move(s), 4000);
        },
        0.35f);
}

AudioClip Coin() {
    return FinishLater(
        "coin",
        [] {
            // B5 then E6, the second ringing on.
            Samples s = Ding(987.77f, 0.09f, 0.05f);
            s = MixAt(std::move(s), Ding(1318.51f, 0.42f, 0.14f), 0.075f);
            return s;
        },
        0.38f);
}

AudioClip PowerUp(int variant) {
    int v = Wrap(variant, kPowerUpVariants);
    return FinishLater(
        "power_up_" + std::to_string(v),
        [v] {
            static constexpr float kKeys[kPowerUpVariants] = {0, 2, 4, 7};  // C, D, E, G major
            static constexpr float kSteps[] = {0, 4, 7, 12};  // root, third, fifth, octave
            const float root = Transpose(523.25f, kKeys[v]);
            constexpr float kSpacing = 0.06f;

            Samples s;
            for (int i = 0; i < 4; ++i) {
                bool last = i == 3;
                Samples note =
                    Pluck(Transpose(root, kSteps[i]), last ? 0.36f : 0.16f, last ? 0.15f : 0.07f);
                s = MixAt(std::move(s), note, kSpacing * static_cast<float>(i),
                          last ? 1.0f : 0.85f);
            }
            Samples shimmer = Sweep(Wave::Sine, root, root * 4, 0.32f);
            shimmer = ApplyAdsr(std::move(shimmer), Adsr{0.05f, 0.1f, 0.5f, 0.15f});
            s = MixAt(std::move(s), shimmer, 0, 0.12f);
            return LowPass(std::move(s), 7000);
        },
        0.38f);
}

AudioClip Cheer(int variant) {
    int v = Wrap(variant, kCheerVariants);
    return FinishLater(
        "cheer_" + std::to_string(v),
        [v] {
            const float shift = v == 0 ? 0.0f : 5.0f;  // C major, or F major
            const float chord[] = {Transpose(523.25f, shift), Transpose(659.25f, shift),
                                   Transpose(783.99f, shift)};
            Samples s = Chord(chord, 3, 0.9f);
            s = Gain(std::move(s), 0.6f);
            s = MixAt(std::move(s), WhooshNoise(0.5f, 300, 3200, 11 + static_cast<uint32_t>(v)), 0,
                      0.35f);
            s = MixAt(std::move(s), Whistle(Transpose(600, shift), Transpose(1000, shift), 0.3f),
                      0.02f, 0.7f);
            s = MixAt(std::move(s), Whistle(Transpose(700, shift), Transpose(1250, shift), 0.42f),
                      0.33f, 0.8f);
            return s;
        },
        0.4f);
}

AudioClip Whoosh() {
    return FinishLater(
        "whoosh", [] { return WhooshNoise(0.5f, 250, 2800, 5); }, 0.3f);
}

AudioClip UiClick() {
    return FinishLater(
        "ui_click",
        [] {
            Samples s = ApplyDecay(Sweep(Wave::Sine, 2000, 1300, 0.03f), 0.007f, 0.0005f);
            Samples tick = LowPass(Tone(Wave::Noise, 0, 0.006f, kRate, 3), 5000);
            s = MixAt(std::move(s), ApplyDecay(std::move(tick), 0.0015f, 0.0003f), 0, 0.3f);
            return s;
        },
        0.3f);
}

AudioClip UiBack() {
    return FinishLater(
        "ui_back",
        [] {
            Samples s = ApplyDecay(Sweep(Wave::Sine, 1300, 800, 0.045f), 0.01f, 0.0005f);
            return s;
        },
        0.28f);
}

}  // namespace wm::sounds
