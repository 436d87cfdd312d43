#pragma once
// Building blocks for sounds made by code. Every function is pure: buffers go in by value and
// come out changed, so recipes read as one expression and tests need no device.
//
// Buffers are mono float samples; amplitudes are 1 at full scale. Anything that can start or
// stop abruptly (oscillators, noise) should end in an envelope or Fade, which bring the first
// and last sample to exactly zero so that playback never clicks.
#include <cstdint>
#include <functional>
#include <vector>

namespace wm::synth {

using Samples = std::vector<float>;

inline constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Glide { Linear, Exponential };

int SampleCount(float seconds, int rate = kRate);

// Amplitude 1. Periodic waves start at phase 0 (sine and triangle at 0, rising); square and
// saw are band-limited (polyBLEP) so high notes do not alias into harshness. Noise is white,
// reproducible from the seed.
Samples Tone(Wave wave, float hz, float seconds, int rate = kRate, uint32_t seed = 1);
// A chirp: the frequency glides from fromHz to toHz over the whole length. Exponential glides
// move by equal musical intervals per unit of time.
Samples Sweep(Wave wave, float fromHz, float toHz, float seconds, Glide glide = Glide::Exponential,
              int rate = kRate, uint32_t seed = 1);

struct Adsr {
    float attack = 0.005f;  // seconds from 0 to 1
    float decay = 0.05f;    // seconds from 1 to sustain
    float sustain = 0.6f;   // level held until the release
    float release = 0.05f;  // seconds to 0, ending on the last sample
};
// Shapes the whole buffer: the note is held until `release` before its end.
Samples ApplyAdsr(Samples s, const Adsr& env, int rate = kRate);
// A short linear attack, then exp(-t / tau); the final few milliseconds fade to exactly zero.
Samples ApplyDecay(Samples s, float tau, float attack = 0.002f, int rate = kRate);
// Linear fades at both ends.
Samples Fade(Samples s, float inSeconds, float outSeconds, int rate = kRate);

Samples Gain(Samples s, float gain);
// Adds `add` (times gain) into `base` from `atSeconds` on, growing base as needed.
Samples MixAt(Samples base, const Samples& add, float atSeconds, float gain = 1, int rate = kRate);
// Tremolo (a loudness wobble): multiplies by 1 - depth * (0.5 - 0.5 cos(2 pi hz t)).
Samples Tremolo(Samples s, float hz, float depth, int rate = kRate);

// Two-pole low-pass (two one-pole stages, 12 dB per octave, no resonance).
Samples LowPass(Samples s, float cutoffHz, int rate = kRate);
// The same with a cutoff that follows the position in the buffer (0 at the start, 1 at the end).
Samples LowPass(Samples s, const std::function<float(float)>& cutoffHz, int rate = kRate);
// Removes rumble and DC offset (one-pole).
Samples HighPass(Samples s, float cutoffHz, int rate = kRate);

float Peak(const Samples& s);
float Rms(const Samples& s);
// Scales so that the largest magnitude is `peak`; silence stays silence.
Samples Normalize(Samples s, float peak);

}  // namespace wm::synth
