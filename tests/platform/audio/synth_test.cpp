#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace wm::synth {
namespace {

// Rising zero crossings per second over [from, to) seconds: the pitch of a periodic wave.
float PitchHz(const Samples& s, float from, float to, int rate = kRate) {
    size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
    int crossings = 0;
    for (size_t i = a + 1; i < b && i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return static_cast<float>(crossings) / (to - from);
}

float Mean(const Samples& s) {
    double sum = 0;
    for (float v : s) sum += v;
    return s.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(s.size()));
}

TEST(AudioSynth, WavesStayInRangeAtTheirPitchWithoutOffset) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        for (float hz : {110.0f, 3000.0f}) {
            SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(w) << " at " << hz);
            Samples s = Tone(w, hz, 1.0f);
            ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
            EXPECT_LE(Peak(s), 1.0f);
            EXPECT_GE(Peak(s), 0.85f);
            EXPECT_NEAR(Mean(s), 0.0f, 0.02f);
            EXPECT_NEAR(PitchHz(s, 0.1f, 0.9f), hz, hz * 0.02f);
        }
    }
    // The smooth waves start from silence.
    EXPECT_EQ(Tone(Wave::Sine, 440, 0.1f)[0], 0.0f);
    EXPECT_EQ(Tone(Wave::Triangle, 440, 0.1f)[0], 0.0f);
}

// Share of the energy that is not at a harmonic of hz, in dB: what folding above half the
// sample rate leaves behind as inharmonic buzz. The buffer must hold whole periods.
double FoldedEnergyDb(const Samples& s, double hz) {
    double total = 0, harmonic = 0;
    for (float v : s) total += static_cast<double>(v) * v;
    const double n = static_cast<double>(s.size());
    for (int k = 1; k * hz < kRate / 2.0; ++k) {
        double re = 0, im = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            double w = 6.283185307179586 * k * hz * static_cast<double>(i) / kRate;
            re += s[i] * std::cos(w);
            im += s[i] * std::sin(w);
        }
        harmonic += 2 * (re * re + im * im) / n;
    }
    return 10 * std::log10(std::max(1e-12, (total - harmonic) / total));
}

TEST(AudioSynth, SharpWavesAreBandLimited) {
    // At 3 kHz the naive waves fold back about -13 dB (square), -11 dB (saw), -35 dB
    // (triangle) of their energy.
    const struct {
        Wave wave;
        double maxDb;
    } cases[] = {{Wave::Square, -25}, {Wave::Saw, -22}, {Wave::Triangle, -45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        EXPECT_LT(FoldedEnergyDb(Tone(c.wave, 3000, 0.2f), 3000), c.maxDb);
    }
}

TEST(AudioSynth, NoiseIsReproducibleFromItsSeed) {
    Samples a = Tone(Wave::Noise, 0, 0.5f, kRate, 42);
    EXPECT_EQ(a, Tone(Wave::Noise, 0, 0.5f, kRate, 42));
    EXPECT_NE(a, Tone(Wave::Noise, 0, 0.5f, kRate, 43));
    EXPECT_LE(Peak(a), 1.0f);
    EXPECT_NEAR(Mean(a), 0.0f, 0.02f);
    EXPECT_NEAR(Rms(a), 0.577f, 0.03f);  // uniform in -1..1
}

TEST(AudioSynth, SweepsGlideBetweenTheirEnds) {
    Samples expo = Sweep(Wave::Sine, 200, 1600, 1.0f, Glide::Exponential);
    Samples lin = Sweep(Wave::Sine, 200, 1600, 1.0f, Glide::Linear);
    for (const Samples* s : {&expo, &lin}) {
        EXPECT_NEAR(PitchHz(*s, 0.0f, 0.05f), 200 * 1.05f, 30);
        EXPECT_NEAR(PitchHz(*s, 0.95f, 1.0f), 1600 * 0.97f, 60);
    }
    // Halfway: the geometric mean for an exponential glide, the arithmetic one for a linear.
    EXPECT_NEAR(PitchHz(expo, 0.45f, 0.55f), 566, 30);
    EXPECT_NEAR(PitchHz(lin, 0.45f, 0.55f), 900, 30);
}

// Envelopes seen through a constant input, which makes the gain curve the output.
TEST(AudioEnvelope, StartAndEndAtZeroWithoutJumps) {
    const Samples ones(static_cast<size_t>(SampleCount(0.2f)), 1.0f);
    struct Case {
        const char* name;
        Samples out;
    };
    const Case cases[] = {
        {"adsr", ApplyAdsr(ones, Adsr{})},
        {"adsr, release longer than the note", ApplyAdsr(ones, Adsr{0.01f, 0.05f, 0.5f, 1.0f})},
        {"adsr, attack longer than the note", ApplyAdsr(ones, Adsr{1.0f, 0.1f, 0.5f, 0.05f})},
        {"decay", ApplyDecay(ones, 0.05f)},
        {"decay, slow", ApplyDecay(ones, 10.0f)},
        {"fade", Fade(ones, 0.01f, 0.01f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.out.size(), ones.size());
        EXPECT_EQ(c.out.front(), 0.0f);
        EXPECT_EQ(c.out.back(), 0.0f);
        float maxStep = 0;
        for (size_t i = 1; i < c.out.size(); ++i)
            maxStep = std::max(maxStep, std::fabs(c.out[i] - c.out[i - 1]));
        EXPECT_LT(maxStep, 0.02f);  // a click is a jump of a large part of full scale
        EXPECT_LE(Peak(c.out), 1.0f);
    }
}

TEST(AudioEnvelope, ShapesFollowTheirParameters) {
    const Samples ones(static_cast<size_t>(kRate), 1.0f);
    Samples adsr = ApplyAdsr(ones, Adsr{0.1f, 0.1f, 0.4f, 0.2f});
    EXPECT_NEAR(adsr[static_cast<size_t>(SampleCount(0.05f))], 0.5f, 0.01f);  // mid-attack
    EXPECT_NEAR(adsr[static_cast<size_t>(SampleCount(0.1f))], 1.0f, 0.01f);   // peak
    EXPECT_NEAR(adsr[static_cast<size_t>(SampleCount(0.5f))], 0.4f, 0.01f);   // sustain
    EXPECT_NEAR(adsr[static_cast<size_t>(SampleCount(0.9f))], 0.2f, 0.01f);   // mid-release

    Samples decay = ApplyDecay(ones, 0.1f, 0.0f);
    EXPECT_NEAR(decay[static_cast<size_t>(SampleCount(0.1f))], std::exp(-1.0f), 0.01f);
    EXPECT_NEAR(decay[static_cast<size_t>(SampleCount(0.3f))], std::exp(-3.0f), 0.01f);
}

TEST(AudioFilter, LowPassKeepsLowNotesAndDampsHighOnes) {
    const float low = Rms(Tone(Wave::Sine, 200, 0.5f));
    EXPECT_GT(Rms(LowPass(Tone(Wave::Sine, 200, 0.5f), 1000)), 0.9f * low);
    EXPECT_LT(Rms(LowPass(Tone(Wave::Sine, 8000, 0.5f), 1000)), 0.05f * low);

    // A cutoff that opens over the buffer lets a high tone through only at the end.
    Samples opening = LowPass(Tone(Wave::Sine, 4000, 1.0f), [](float t) { return 200 + 9800 * t; });
    Samples first(opening.begin(), opening.begin() + kRate / 4);
    Samples last(opening.end() - kRate / 4, opening.end());
    EXPECT_GT(Rms(last), 5 * Rms(first));
}

TEST(AudioFilter, HighPassRemovesOffset) {
    Samples s = Tone(Wave::Sine, 300, 1.0f);
    for (float& v : s) v = 0.5f * v + 0.4f;
    Samples tail(s.size() / 2);
    Samples out = HighPass(s, 30);
    std::copy(out.begin() + static_cast<long>(out.size() / 2), out.end(), tail.begin());
    EXPECT_NEAR(Mean(tail), 0.0f, 0.01f);
    EXPECT_NEAR(Rms(tail), 0.5f / std::sqrt(2.0f), 0.02f);
}

TEST(AudioMix, MixAtOffsetsAndGrows) {
    const int rate = 10;  // one sample per 0.1 s keeps the arithmetic readable
    Samples base(4, 1.0f);
    Samples out = MixAt(base, Samples{1, 2, 3}, 0.2f, 0.5f, rate);
    EXPECT_EQ(out, (Samples{1, 1, 1.5f, 2.0f, 1.5f}));
    EXPECT_EQ(MixAt({}, Samples{1}, 0.3f, 1.0f, rate), (Samples{0, 0, 0, 1}));
}

TEST(AudioMix, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    Samples s = Normalize(Samples{0.1f, -0.4f, 0.2f}, 0.8f);
    EXPECT_FLOAT_EQ(Peak(s), 0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);
    EXPECT_EQ(Normalize(Samples(5, 0.0f), 0.5f), Samples(5, 0.0f));
}

}  // namespace
}  // namespace wm::synth
