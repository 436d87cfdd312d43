/*
 * Synthesises the interface's sounds and the music's bars from a few small voices. The sound
 * recipes wrap their variant into range, and they and the music hand FinishLater a name and a
 * closure that renders the samples. The closures capture just an index by value, so they can run
 * long after the function that made them has returned. MusicBars builds its list once and then
 * returns the same one.
 */
#include "content/menu_sound_recipes.hpp"

#include <cmath>
#include <string>

#include "content/clip_finish.hpp"
#include "platform/audio/synth.hpp"

namespace wm::sounds {

using namespace wm::synth;

namespace {

// Twelve semitones double the frequency: 1500 Hz raised by 12 is 3000 Hz, and by 2 about 1684 Hz.
float Transpose(float hz, float semitones) { return hz * std::pow(2.0f, semitones / 12.0f); }

// In C++ the remainder of a negative number is negative, so the count is added and the remainder
// taken again: variant -1 of 3 gives 2. The count must not be zero.
int Wrap(int variant, int count) { return ((variant % count) + count) % count; }

// A bell-like voice: the fundamental with a quiet octave and a fainter third harmonic, all under
// one decay so that they fade together.
Samples Ding(float hz, float seconds, float tau) {
    Samples s = Tone(Wave::Sine, hz, seconds);
    s = MixAt(std::move(s), Tone(Wave::Sine, hz * 2, seconds), 0, 0.2f);
    s = MixAt(std::move(s), Tone(Wave::Triangle, hz * 3, seconds), 0, 0.06f);
    return ApplyDecay(std::move(s), tau, 0.0015f);
}

// A soft plucked voice for the music's arpeggio.
Samples Pluck(float hz, float seconds) {
    Samples s = Tone(Wave::Triangle, hz, seconds);
    s = MixAt(std::move(s), Tone(Wave::Sine, hz * 2, seconds), 0, 0.2f);
    // The decay scales with the note's length, so a 0.9 second pluck decays with 0.252 seconds and
    // a longer one fades more slowly.
    return ApplyDecay(LowPass(std::move(s), 2600), seconds * 0.28f, 0.006f);
}

// A warm pad: each note two detuned triangles, swelling in and out slowly.
Samples Pad(const float* hz, int count, float seconds) {
    Samples s;
    for (int i = 0; i < count; ++i) {
        // The pair lies 0.3 percent to either side of the note: 110 Hz becomes 109.67 and 110.33
        // Hz, which beat slowly against each other.
        Samples voice = Tone(Wave::Triangle, hz[i] * 0.997f, seconds);
        voice = MixAt(std::move(voice), Tone(Wave::Triangle, hz[i] * 1.003f, seconds), 0, 1);
        // Divided by the count, so a chord of more notes does not come out louder.
        s = MixAt(std::move(s), voice, 0, 1.0f / static_cast<float>(count));
    }
    s = LowPass(std::move(s), 900);
    return ApplyAdsr(std::move(s), Adsr{0.6f, 0.4f, 0.8f, 1.0f});
}

}  // namespace

AudioClip Click(int variant) {
    int v = Wrap(variant, kClickVariants);
    return FinishLater(
        "click_" + std::to_string(v),
        [v] {
            // Variants 0, 1 and 2 start at about 1500, 1684 and 1890 Hz, and each falls to 70
            // percent of that within 35 ms.
            float hz = Transpose(1500, static_cast<float>(v) * 2);
            Samples s = ApplyDecay(Sweep(Wave::Sine, hz, hz * 0.7f, 0.035f), 0.008f, 0.0005f);
            Samples tick =
                LowPass(Tone(Wave::Noise, 0, 0.006f, kRate, 5 + static_cast<uint32_t>(v)), 4500);
            s = MixAt(std::move(s), ApplyDecay(std::move(tick), 0.0015f, 0.0003f), 0, 0.25f);
            return s;
        },
        0.28f);
}

AudioClip Reward(int variant) {
    int v = Wrap(variant, kRewardVariants);
    return FinishLater(
        "reward_" + std::to_string(v),
        [v] {
            const float root = v == 0 ? 1046.5f : 1174.66f;  // C6 or D6
            // Semitones above the root: a major chord run up past the octave. The notes start 55
            // ms apart, and the last one, at 0.22 seconds, is louder and rings longer to close the
            // run.
            static constexpr float kSteps[] = {0, 4, 7, 12, 16};
            Samples s;
            for (int i = 0; i < 5; ++i) {
                bool last = i == 4;
                s = MixAt(
                    std::move(s),
                    Ding(Transpose(root, kSteps[i]), last ? 0.5f : 0.12f, last ? 0.16f : 0.05f),
                    0.055f * static_cast<float>(i), last ? 1.0f : 0.8f);
            }
            return LowPass(std::move(s), 8000);
        },
        0.36f);
}

AudioClip Unlock(int variant) {
    int v = Wrap(variant, kUnlockVariants);
    return FinishLater(
        "unlock_" + std::to_string(v),
        [v] {
            const float root = v == 0 ? 523.25f : 587.33f;
            // Root, major third, fifth and octave. They enter 40 ms apart, so the chord is
            // complete after 0.12 seconds.
            const float chord[] = {root, Transpose(root, 4), Transpose(root, 7),
                                   Transpose(root, 12)};
            Samples s;
            for (int i = 0; i < 4; ++i)
                s = MixAt(std::move(s), Ding(chord[i], 0.7f, 0.22f), 0.04f * static_cast<float>(i),
                          0.7f);
            // Glides from one octave above the root to six times its frequency; it joins after 0.1
            // seconds, quietly, behind the chord.
            Samples shimmer = ApplyAdsr(Sweep(Wave::Sine, root * 2, root * 6, 0.4f),
                                        Adsr{0.05f, 0.1f, 0.5f, 0.2f});
            s = MixAt(std::move(s), shimmer, 0.1f, 0.1f);
            return LowPass(std::move(s), 7000);
        },
        0.38f);
}

const std::vector<AudioClip>& MusicBars() {
    // Cmaj7, Am7, Fmaj7, G6 in a low register: four bars, twice, the second time with the
    // arpeggio an octave up.
    static const std::vector<AudioClip> bars = [] {
        static constexpr float kChords[4][4] = {{130.81f, 164.81f, 196.0f, 246.94f},
                                                {110.0f, 130.81f, 164.81f, 196.0f},
                                                {87.31f, 130.81f, 164.81f, 220.0f},
                                                {98.0f, 146.83f, 196.0f, 246.94f}};
        constexpr float kTail = 0.8f;
        // Each clip lasts 3.2 seconds while the bar counts as 2.4, so the last 0.8 seconds sound
        // over the start of the next bar.
        constexpr float kLength = kMusicBarSeconds + kTail;
        std::vector<AudioClip> out;
        for (int b = 0; b < 8; ++b) {
            // Eight bars take most of the start to synthesise: each waits for its first play.
            auto bar = [b] {
                // kChords is static, so the closure can read it later without capturing it. Bars 4
                // to 7 repeat the chords of bars 0 to 3.
                const float* chord = kChords[b % 4];
                Samples s = Gain(Pad(chord, 4, kLength), 0.7f);
                float lift = b < 4 ? 2.0f : 4.0f;
                static constexpr int kPattern[] = {0, 1, 2, 3, 2, 1};
                // Six notes 0.4 seconds apart; the last starts at 2.0 and ends at 2.9 seconds,
                // still within the clip's 3.2.
                for (int i = 0; i < 6; ++i)
                    s = MixAt(std::move(s), Pluck(chord[kPattern[i]] * lift, 0.9f),
                              kMusicBarSeconds / 6 * static_cast<float>(i), 0.35f);
                return s;
            };
            out.push_back(FinishLater("music_bar_" + std::to_string(b), bar, 0.22f));
        }
        return out;
    }();
    return bars;
}

}  // namespace wm::sounds
