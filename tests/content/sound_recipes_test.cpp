#include "content/sound_recipes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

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

}  // namespace
}  // namespace wm::sounds
