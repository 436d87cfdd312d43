#include "content/sound_recipes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>

#include "content/menu_sound_recipes.hpp"
#include "platform/audio/synth.hpp"

namespace wm::sounds {
namespace {

std::vector<AudioClip> AllRecipes() {
    std::vector<AudioClip> all;
    for (int i = 0; i < kEatVariants; ++i) all.push_back(Eat(i));
    all.push_back(Coin());
    for (int i = 0; i < kPowerUpVariants; ++i) all.push_back(PowerUp(i));
    for (int i = 0; i < kCheerVariants; ++i) all.push_back(Cheer(i));
    all.push_back(Whoosh());
    all.push_back(UiClick());
    all.push_back(UiBack());
    return all;
}

// Sign changes per second over a window: a rough brightness or pitch measure.
float CrossingRate(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return static_cast<float>(n) * synth::kRate / static_cast<float>(to - from);
}

// Normalised correlation of two clips over their common length.
float Similarity(const AudioClip& a, const AudioClip& b) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < std::min(a.SampleCount(), b.SampleCount()); ++i) {
        double x = a.Samples()[i], y = b.Samples()[i];
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return static_cast<float>(std::fabs(ab) / std::sqrt(aa * bb + 1e-30));
}

TEST(AudioRecipes, EverySoundIsShortGentleAndClickFree) {
    const std::vector<AudioClip> all = AllRecipes();
    std::set<std::string> names;
    for (const AudioClip& c : all) {
        SCOPED_TRACE(c.Name());
        const std::vector<float>& s = c.Samples();
        names.insert(c.Name());
        EXPECT_EQ(c.SampleRate(), synth::kRate);
        EXPECT_GT(c.Duration(), 0.02f);
        EXPECT_LT(c.Duration(), 1.0f);

        const float peak = synth::Peak(s);
        EXPECT_GT(peak, 0.2f);   // clearly audible
        EXPECT_LE(peak, 0.45f);  // room for several at once
        EXPECT_GT(synth::Rms(s), 0.03f);

        double mean = 0;
        for (float v : s) mean += v;
        EXPECT_NEAR(mean / static_cast<double>(s.size()), 0.0, 0.005);  // no offset thump

        // Both ends on zero, reached along a ramp (1 ms in, 4 ms out) rather than a jump. The
        // bound allows for the loudest moment lying inside the ramp.
        ASSERT_GT(s.size(), 400u);
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        for (size_t i = 0; i < 44; ++i)
            EXPECT_LE(std::fabs(s[i]), 2 * peak * static_cast<float>(i + 1) / 44) << i;
        for (size_t j = 0; j < 176; ++j)
            EXPECT_LE(std::fabs(s[s.size() - 1 - j]), 2 * peak * static_cast<float>(j + 1) / 176)
                << j;
    }
    EXPECT_EQ(names.size(), all.size());
}

TEST(AudioRecipes, EatVariantsAreDistinctAndWrap) {
    for (int a = 0; a < kEatVariants; ++a)
        for (int b = a + 1; b < kEatVariants; ++b)
            EXPECT_LT(Similarity(Eat(a), Eat(b)), 0.5f) << a << " vs " << b;
    EXPECT_EQ(Eat(kEatVariants).Name(), "eat_0");
    EXPECT_EQ(Eat(-1).Name(), "eat_" + std::to_string(kEatVariants - 1));
    EXPECT_EQ(PowerUp(kPowerUpVariants + 1).Name(), "power_up_1");
}

TEST(AudioRecipes, CharactersMatchTheirUse) {
    // The coin is bright next to the round eating sounds.
    const AudioClip coin = Coin();
    for (int i = 0; i < kEatVariants; ++i) {
        const AudioClip eat = Eat(i);
        EXPECT_GT(CrossingRate(coin.Samples(), 0, coin.SampleCount()),
                  2 * CrossingRate(eat.Samples(), 0, eat.SampleCount()))
            << i;
    }
    // The power-up rises: its last note sits an octave above its first.
    for (int i = 0; i < kPowerUpVariants; ++i) {
        const AudioClip p = PowerUp(i);
        const size_t first = static_cast<size_t>(0.05f * synth::kRate);
        const size_t lastFrom = static_cast<size_t>(0.2f * synth::kRate);
        const size_t lastTo = static_cast<size_t>(0.3f * synth::kRate);
        EXPECT_GT(CrossingRate(p.Samples(), lastFrom, lastTo),
                  1.6f * CrossingRate(p.Samples(), 0, first))
            << i;
    }
    // Interface sounds stay out of the way.
    EXPECT_LT(UiClick().Duration(), 0.08f);
    EXPECT_LT(UiBack().Duration(), 0.08f);
}

// Every sample of every sound, bit for bit, as the recipes made them when each was synthesised
// at start: making them later (or on a worker thread) must not change one of them.
TEST(SoundRecipes, EverySampleIsTheOneRecorded) {
    struct Recorded {
        const char* name;
        size_t count;
        uint64_t hash;  // FNV-1a over the samples' bytes
    };
    const Recorded recorded[] = {
        {"eat_0", 5292, 0x5fe248476bbc8332ull},
        {"eat_1", 4410, 0x4908fe1915173215ull},
        {"eat_2", 3087, 0xec83feba679ea2a6ull},
        {"eat_3", 5953, 0xac32cdc430ea005full},
        {"coin", 21830, 0x5a5103c1d7fb8827ull},
        {"power_up_0", 23814, 0xa9db314b7f4994c1ull},
        {"power_up_1", 23814, 0x0747864bcc3da2daull},
        {"power_up_2", 23814, 0x4993cf9cd48b1fedull},
        {"power_up_3", 23814, 0x7ed65ff56658044bull},
        {"cheer_0", 39690, 0x5b84198f44099caeull},
        {"cheer_1", 39690, 0xe3aa9b2b5a93c084ull},
        {"whoosh", 22050, 0x75de0615a65e0e88ull},
        {"ui_click", 1323, 0x242afa0157bf7013ull},
        {"ui_back", 1985, 0x96d2b359e204cdfbull},
        {"click_0", 1544, 0xaef715a0b7cae4ffull},
        {"click_1", 1544, 0x60d1290fe78c966full},
        {"click_2", 1544, 0xe2591e617597e165ull},
        {"reward_0", 31752, 0x8507d984ac93d1a0ull},
        {"reward_1", 31752, 0x19dfeefe6431fcf3ull},
        {"unlock_0", 36162, 0x9f2338219edf7f42ull},
        {"unlock_1", 36162, 0x1beb9427321fb6afull},
        {"music_bar_0", 141120, 0x3f2752066f230969ull},
        {"music_bar_1", 141120, 0x2f0647853852a64cull},
        {"music_bar_2", 141120, 0x72a56feda750eb24ull},
        {"music_bar_3", 141120, 0x10928db52af3b4a6ull},
        {"music_bar_4", 141120, 0x4c4de3d647f7e549ull},
        {"music_bar_5", 141120, 0xb089780b0cfb2620ull},
        {"music_bar_6", 141120, 0x0093b4609566d2a3ull},
        {"music_bar_7", 141120, 0x985e07248b08832eull},
    };
    std::vector<AudioClip> clips = AllRecipes();
    for (int i = 0; i < kClickVariants; ++i) clips.push_back(Click(i));
    for (int i = 0; i < kRewardVariants; ++i) clips.push_back(Reward(i));
    for (int i = 0; i < kUnlockVariants; ++i) clips.push_back(Unlock(i));
    for (const AudioClip& c : MusicBars()) clips.push_back(c);
    ASSERT_EQ(clips.size(), std::size(recorded));
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::vector<float>& s = clips[i].Samples();
        uint64_t h = 1469598103934665603ull;
        for (float f : s) {
            uint32_t u;
            std::memcpy(&u, &f, sizeof u);
            for (int b = 0; b < 4; ++b) {
                h ^= (u >> (8 * b)) & 0xffu;
                h *= 1099511628211ull;
            }
        }
        EXPECT_EQ(clips[i].Name(), recorded[i].name);
        EXPECT_EQ(s.size(), recorded[i].count) << recorded[i].name;
        EXPECT_EQ(h, recorded[i].hash) << recorded[i].name;
    }
}

}  // namespace
}  // namespace wm::sounds
