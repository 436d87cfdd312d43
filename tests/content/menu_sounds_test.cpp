// The controller's per-frame step and the interface's sounds on the real game: the shop icon's
// colour cycle (half a cycle per second of frame time, back to 0 past 1, only while shown),
// the click sounds in turn, the reward sound a frame after it is asked for, and the music loop
// bar by bar at the music volume. Frames last 1/64 s; the smoothed clock reads 1/16 s.
#include <gtest/gtest.h>

#include <string>

#include "arena/worm_manager.hpp"
#include "content/menu_sound_recipes.hpp"
#include "content/music_loop.hpp"
#include "meta/game_manager.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/synth.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_button.hpp"
#include "support/playable_game.hpp"
#include "support/split_clock.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

class MenuSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.UseSplitClock();
        g.WaitForMainMenu();
        g.Frames(1);
        game = &g.controller();
    }
    AudioDevice& audio() { return *g.app->scene().audio(); }
    MusicLoop& music() { return *game->MusicBackground->object()->GetComponent<MusicLoop>(); }

    test::PlayableGame g{31};
    Game_Manager* game = nullptr;
};

TEST_F(MenuSoundsTest, TheShopIconRunsThroughItsColoursOnTheFrameTimeWhileShown) {
    ASSERT_TRUE(game->ShopColorizeIcon->object()->ActiveInHierarchy());
    game->ShopColorizeTick = 0.25f;
    g.Frames(3);
    // Half a cycle per second: 1/128 per frame.
    EXPECT_EQ(game->ShopColorizeTick, 0.25f + 3 * kSplitFrame * 0.5f);
    EXPECT_EQ(game->ShopColorizeIcon->GetColor(),
              game->ShopColorizeGrad.Evaluate(game->ShopColorizeTick));
    game->ShopColorizeTick = 1 - kSplitFrame * 0.5f;
    g.Frames(1);
    EXPECT_EQ(game->ShopColorizeTick, 1.0f) << "exactly 1 is kept";
    EXPECT_EQ(game->ShopColorizeIcon->GetColor(), game->ShopColorizeGrad.Evaluate(1));
    g.Frames(1);
    EXPECT_EQ(game->ShopColorizeTick, 0.0f) << "past 1 it starts again";
    EXPECT_EQ(game->ShopColorizeIcon->GetColor(),
              game->ShopColorizeGrad.Evaluate(1 + kSplitFrame * 0.5f))
        << "the colour is the one of the tick before it went back";
    // Hidden (a match is on): the cycle waits.
    g.StartMatch();
    float held = game->ShopColorizeTick;
    g.Frames(10);
    EXPECT_EQ(game->ShopColorizeTick, held);
}

TEST_F(MenuSoundsTest, ClicksPlayTheVariantsInTurn) {
    const char* expected[] = {"click_0", "click_1", "click_2", "click_0", "click_1"};
    for (const char* name : expected) {
        int before = audio().PlayCount();
        game->PlayClickSound();
        EXPECT_EQ(audio().PlayCount(), before + 1);
        EXPECT_EQ(audio().LastPlayedName(), name);
    }
}

TEST_F(MenuSoundsTest, AButtonClickPlaysAClick) {
    int before = audio().PlayCount();
    g.InFrame([&] { game->MainMenu->GetComponentInChildren<UIButton>()->Click(); });
    EXPECT_GE(audio().PlayCount(), before + 1);
    EXPECT_EQ(game->ClickSounds->GetChild(2)->Name(), "click_0") << "the first variant went last";
}

TEST_F(MenuSoundsTest, TheRewardSoundPlaysInTheNextFrameOnce) {
    game->CallRewardSound = true;
    g.Frames(1);
    EXPECT_FALSE(game->CallRewardSound);
    EXPECT_EQ(audio().LastPlayedName().rfind("reward_", 0), 0u) << audio().LastPlayedName();
    std::string first = game->RewardSounds->GetChild(1)->Name();
    EXPECT_EQ(first, audio().LastPlayedName()) << "the one played went last";
    int count = audio().PlayCount();
    g.Frames(1);
    EXPECT_EQ(audio().PlayCount(), count);
}

TEST_F(MenuSoundsTest, TheMusicPlaysBarAfterBarAtTheMusicVolume) {
    ASSERT_EQ(sounds::MusicBars().size(), 8u);
    // The first bar started in the first frame; 2.4 s of frames of 1/64 s end after the
    // 154th (153 make 2.390625 s).
    int bar = music().Bar();
    ASSERT_GE(bar, 0);
    game->SetMusicVolume(0.5f);
    int framesIn = static_cast<int>(g.app->scene().time().FrameCount()) - 1;
    g.Frames(154 - framesIn - 1);
    EXPECT_EQ(music().Bar(), bar);
    g.Frames(1);
    EXPECT_EQ(music().Bar(), (bar + 1) % 8);
    EXPECT_EQ(audio().LastPlayedName(), "music_bar_" + std::to_string((bar + 1) % 8));
    EXPECT_EQ(audio().LastPlayedVolume(), 0.5f);
    // The sound setting leaves the music alone.
    game->SetSoundVolume(0.1f);
    EXPECT_EQ(game->MusicBackground->Volume, 0.5f);
}

TEST(MenuSoundRecipesTest, EveryClipIsQuietAndStartsAndEndsOnZero) {
    std::vector<AudioClip> clips = sounds::MusicBars();
    for (int v = 0; v < sounds::kClickVariants; ++v) clips.push_back(sounds::Click(v));
    for (int v = 0; v < sounds::kRewardVariants; ++v) clips.push_back(sounds::Reward(v));
    for (int v = 0; v < sounds::kUnlockVariants; ++v) clips.push_back(sounds::Unlock(v));
    for (const AudioClip& c : clips) {
        SCOPED_TRACE(c.Name());
        ASSERT_FALSE(c.Empty());
        EXPECT_EQ(c.Samples().front(), 0.0f);
        EXPECT_EQ(c.Samples().back(), 0.0f);
        EXPECT_LE(synth::Peak(c.Samples()), 0.4f);
        EXPECT_GT(synth::Peak(c.Samples()), 0.2f);
    }
    // The bars ring on past their bar's length.
    EXPECT_GT(sounds::MusicBars()[0].Duration(), sounds::kMusicBarSeconds);
}

}  // namespace
}  // namespace wm
