// Envelopes, mixing, filters and levels.
#include <algorithm>
#include <cmath>

#include "platform/audio/synth.hpp"

namespace wm::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Coefficient of a one-pole low-pass: y += a * (x - y).
float OnePole(float cutoffHz, int rate) {
    // Keeps the cutoff between 1 Hz and just under half the rate, 21609 Hz at 44100, so the
    // coefficient stays above 0 and below 1 and the filter is stable.
    float c = std::clamp(cutoffHz, 1.0f, 0.49f * static_cast<float>(rate));
    // For example, 1000 Hz at 44100 gives about 0.133: each sample moves the output 13% of the way
    // to the input.
    return 1.0f - std::exp(static_cast<float>(-kTwoPi) * c / static_cast<float>(rate));
}

// Fade length in samples: `seconds`, but never more than the whole buffer.
size_t FadeSamples(float seconds, int rate, size_t size) {
    return std::min(static_cast<size_t>(SampleCount(seconds, rate)), size);
}
}  // namespace

Samples ApplyAdsr(Samples s, const Adsr& env, int rate) {
    const size_t n = s.size();
    if (n == 0) return s;
    // At least one sample, which avoids dividing by zero and puts the first sample at gain 0 even
    // with no attack.
    const size_t attack = std::max<size_t>(FadeSamples(env.attack, rate, n), 1);
    // May be 0: the decay branch below is then never entered, so its division is not reached.
    const size_t decay = FadeSamples(env.decay, rate, n);
    const size_t release = std::max<size_t>(FadeSamples(env.release, rate, n), 1);
    // Cannot wrap, as the release is capped at the buffer length. With 1000 samples and a release
    // of 100 it is 900, where the factor is 0.99, falling to 0 at sample 999.
    const size_t releaseStart = n - release;
    auto hold = [&](size_t i) {
        if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
        if (i < attack + decay) {
            float u = static_cast<float>(i - attack) / static_cast<float>(decay);
            return 1.0f + (env.sustain - 1.0f) * u;
        }
        return env.sustain;
    };
    for (size_t i = 0; i < n; ++i) {
        float g = hold(i);
        // The release scales whatever the note is doing, so a note cut short by its own
        // release still starts at 0; it reaches 0 on the last sample.
        if (i >= releaseStart) g *= static_cast<float>(n - 1 - i) / static_cast<float>(release);
        s[i] *= g;
    }
    return s;
}

Samples ApplyDecay(Samples s, float tau, float attack, int rate) {
    const size_t a = FadeSamples(attack, rate, s.size());
    // A tau of zero or less gets a huge rate instead of a division by zero: the sample right after
    // the attack keeps gain 1 and later ones drop to 0.
    const float k = tau > 0 ? 1.0f / (tau * static_cast<float>(rate)) : 1e9f;
    for (size_t i = 0; i < s.size(); ++i) {
        // Time counts from the end of the attack, so both parts meet at gain 1. With tau 0.1 at
        // 44100 Hz, the gain is about 0.37 after 4410 more samples.
        float t = static_cast<float>(i) - static_cast<float>(a);
        float g = i < a ? static_cast<float>(i) / static_cast<float>(a) : std::exp(-t * k);
        s[i] *= g;
    }
    return Fade(std::move(s), 0, 0.004f, rate);
}

Samples Fade(Samples s, float inSeconds, float outSeconds, int rate) {
    const size_t n = s.size();
    const size_t in = FadeSamples(inSeconds, rate, n);
    const size_t out = FadeSamples(outSeconds, rate, n);
    // A fade of 4 samples gives 0, 0.25, 0.5 and 0.75, with full level from the fifth. A zero
    // length skips the loop and its division. Where the two fades overlap, their gains multiply.
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t j = 0; j < out; ++j)  // j counts back from the last sample, which becomes 0
        s[n - 1 - j] *= static_cast<float>(j) / static_cast<float>(out);
    return s;
}

Samples Gain(Samples s, float gain) {
    for (float& v : s) v *= gain;
    return s;
}

Samples MixAt(Samples base, const Samples& add, float atSeconds, float gain, int rate) {
    const size_t at = static_cast<size_t>(SampleCount(atSeconds, rate));
    // Only ever grows: 50 samples added at position 80 of a 100-sample base make 130, with 20
    // overlapping. Sums are not limited here and may pass full scale.
    if (base.size() < at + add.size()) base.resize(at + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) base[at + i] += add[i] * gain;
    return base;
}

Samples Tremolo(Samples s, float hz, float depth, int rate) {
    for (size_t i = 0; i < s.size(); ++i) {
        // Runs from 0 at the start to 1 half a period later, so a depth of 0.4 begins at full
        // level and dips to 0.6.
        double w = 0.5 - 0.5 * std::cos(kTwoPi * hz * static_cast<double>(i) / rate);
        s[i] *= 1.0f - depth * static_cast<float>(w);
    }
    return s;
}

Samples LowPass(Samples s, float cutoffHz, int rate) {
    const float a = OnePole(cutoffHz, rate);
    float y1 = 0, y2 = 0;
    for (float& v : s) {
        // The second stage takes the first one's fresh output, so the order matters. Both start
        // from 0, as if silence came before the buffer.
        y1 += a * (v - y1);
        y2 += a * (y1 - y2);
        v = y2;
    }
    return s;
}

Samples LowPass(Samples s, const std::function<float(float)>& cutoffHz, int rate) {
    // A one-sample buffer divides by 1 rather than 0, so its position is 0.
    const float last = s.size() > 1 ? static_cast<float>(s.size() - 1) : 1.0f;
    float y1 = 0, y2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Worked out anew for each sample, so the callback runs once per sample and should be
        // cheap.
        const float a = OnePole(cutoffHz(static_cast<float>(i) / last), rate);
        y1 += a * (s[i] - y1);
        y2 += a * (y1 - y2);
        s[i] = y2;
    }
    return s;
}

Samples HighPass(Samples s, float cutoffHz, int rate) {
    const float a = OnePole(cutoffHz, rate);
    float low = 0;
    for (float& v : s) {
        low += a * (v - low);
        // What remains is the input minus its slow part; a constant offset fades to 0 as the
        // low-pass catches up with it.
        v -= low;
    }
    return s;
}

float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float Rms(const Samples& s) {
    if (s.empty()) return 0;
    // Summed in double, so small squares are not lost against a large running total in long
    // buffers.
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

Samples Normalize(Samples s, float peak) {
    const float p = Peak(s);
    // A peak of 0.5 with a target of 0.8 gives a gain of 1.6. Near-silent buffers are returned
    // unchanged, which avoids dividing by zero or blowing up tiny residue.
    return p > 1e-9f ? Gain(std::move(s), peak / p) : s;
}

}  // namespace wm::synth
