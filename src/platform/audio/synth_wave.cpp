// Oscillators. The phase runs in double precision so that long or high notes do not drift.
#include <cmath>

#include "platform/audio/synth.hpp"

namespace wm::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Smooths a unit step at phase 0 over one sample; dt is the phase advance per sample.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// The same for a unit change of slope (per sample), the integral of PolyBlep.
double PolyBlamp(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t = t / dt - 1;
        return -t * t * t / 3.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt + 1;
        return t * t * t / 3.0;
    }
    return 0;
}

double Wrap(double t) { return t - std::floor(t); }

double BandLimitedSquare(double t, double dt) {
    double half = t + 0.5;
    if (half >= 1) half -= 1;
    return (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(half, dt);
}

struct Oscillator {
    Wave wave;
    uint32_t noise;
    double phase = 0;  // 0..1

    float Next(double dt) {
        double t = phase;
        double v = 0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * t);
                break;
            case Wave::Triangle: {
                // Corners at the peak (0.25) and the trough (0.75), rounded off over two samples
                // each so that the overtones above half the sample rate do not fold back.
                v = t < 0.25 ? 4 * t : (t < 0.75 ? 2 - 4 * t : 4 * t - 4);
                v += 4 * dt * (PolyBlamp(Wrap(t - 0.75), dt) - PolyBlamp(Wrap(t - 0.25), dt));
                break;
            }
            case Wave::Square:
                v = BandLimitedSquare(t, dt);
                break;
            case Wave::Saw:
                v = 2 * t - 1 - PolyBlep(t, dt);
                break;
            case Wave::Noise:
                // xorshift32: cheap, and the same seed gives the same sound on every platform.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                v = static_cast<double>(noise) / 2147483647.5 - 1.0;
                break;
        }
        phase += dt;
        phase -= std::floor(phase);
        return static_cast<float>(v);
    }
};
}  // namespace

int SampleCount(float seconds, int rate) {
    long n = std::lround(static_cast<double>(seconds) * rate);
    return n > 0 ? static_cast<int>(n) : 0;
}

Samples Tone(Wave wave, float hz, float seconds, int rate, uint32_t seed) {
    return Sweep(wave, hz, hz, seconds, Glide::Linear, rate, seed);
}

Samples Sweep(Wave wave, float fromHz, float toHz, float seconds, Glide glide, int rate,
              uint32_t seed) {
    Samples out(static_cast<size_t>(SampleCount(seconds, rate)));
    Oscillator osc{wave, seed != 0 ? seed : 1u};
    const double n = static_cast<double>(out.size());
    const bool exponential = glide == Glide::Exponential && fromHz > 0 && toHz > 0;
    const double ratio = exponential ? static_cast<double>(toHz) / fromHz : 1.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        double hz = exponential ? fromHz * std::pow(ratio, u) : fromHz + (toHz - fromHz) * u;
        out[i] = osc.Next(hz / rate);
    }
    return out;
}

}  // namespace wm::synth
