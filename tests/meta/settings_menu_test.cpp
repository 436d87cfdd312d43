// The settings menu on the real game: the volume sliders, moved by mouse, finger and keys,
// set the volumes the mixer plays at and save them; Back and Escape go back to the main menu.
// The canvas fits 1280x720 at twice the menus' reference size, so the tracks are 320 pixels
// wide and a press a quarter of the way along sets exactly 0.25.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_slider.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/playable_game.hpp"

namespace wm {
namespace {

class SettingsMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.UseSplitClock();
        g.WaitForMainMenu();
        g.Frames(1);
        game = &g.controller();
        Click(Button(game->MainMenu.get(), "SettingsButton"));
        ASSERT_EQ(game->ShownMenu(), game->SettingsMenu.get());
    }
    static UIButton* Button(SceneObject* under, const std::string& name) {
        return test::PlayableGame::Button(under, name);
    }
    Input& in() { return g.app->input(); }
    Rect2 RectOf(Component* c) { return LaidOutScreenRect(*c->object()->GetComponent<UIRect>()); }
    void Click(UIButton* b) { g.Click(b); }
    // A press `along` the track (0 at its left end, 1 at its right).
    void PressAlong(UISlider* s, float along) {
        Rect2 r = RectOf(s);
        Vec2 at{r.x + along * r.width, r.Center().y};
        g.InFrame([&] {
            in().InjectMouseMove(at);
            in().InjectMouseButton(MouseButton::Left, true);
        });
        g.InFrame([&] { in().InjectMouseButton(MouseButton::Left, false); });
    }
    void PressKey(Key k) { g.PressKey(k); }
    GameData Saved() {
        GameData d;
        d.LoadSavedData(*game->Store, game->Lists());
        return d;
    }
    std::string LevelText(UISlider* s) {
        return s->object()
            ->Parent()
            ->GetChild(s->object()->Parent()->ChildCount() - 1)
            ->GetComponent<UIText>()
            ->Text();
    }

    test::PlayableGame g{31};
    Game_Manager* game = nullptr;
};

TEST_F(SettingsMenuTest, TheSoundSliderSetsEverySoundEffectAndIsSaved) {
    UISlider* sounds = game->AudioSlider.get();
    PressAlong(sounds, 0.25f);
    EXPECT_EQ(sounds->Value(), 0.25f);
    EXPECT_EQ(game->gameData.SoundVolume, 0.25f);
    EXPECT_EQ(Saved().SoundVolume, 0.25f);
    EXPECT_EQ(g.arena().EatVolume, 0.25f);
    std::vector<AudioSource*> sources;
    game->SoundParent->GetComponentsInChildren(sources);
    ASSERT_GE(sources.size(), 10u);
    for (AudioSource* s : sources) EXPECT_EQ(s->Volume, 0.25f) << s->object()->Name();
    // What the mixer is asked to play.
    g.arena().PlayEatSound();
    EXPECT_EQ(g.app->scene().audio()->LastPlayedVolume(), 0.25f);
    EXPECT_EQ(Saved().MusicVolume, 1.0f) << "the music keeps its own level";
    g.Frames(1);
    EXPECT_EQ(LevelText(sounds), "25%");
}

TEST_F(SettingsMenuTest, TheMusicSliderIsSavedAndTheKeysStepIt) {
    UISlider* music = game->MusicSlider.get();
    PressAlong(music, 0.75f);
    EXPECT_EQ(game->gameData.MusicVolume, 0.75f);
    EXPECT_EQ(Saved().MusicVolume, 0.75f);
    EXPECT_EQ(Saved().SoundVolume, 1.0f);
    // Keys: the press focused the music slider without showing it; Tab shows the focus on
    // the next control, the sound slider, Left steps it a tenth down; Up goes back to the
    // music.
    PressKey(Key::Tab);
    ASSERT_TRUE(game->AudioSlider->FocusShown());
    PressKey(Key::Left);
    EXPECT_EQ(Saved().SoundVolume, 0.9f);
    PressKey(Key::Up);
    ASSERT_TRUE(music->FocusShown());
    PressKey(Key::Left);
    PressKey(Key::Left);
    EXPECT_EQ(music->Value(), 0.75f - 0.1f - 0.1f);
    EXPECT_EQ(Saved().MusicVolume, music->Value());
    g.Frames(1);
    EXPECT_EQ(LevelText(game->AudioSlider.get()), "90%");
    EXPECT_EQ(LevelText(music), "55%");
}

TEST_F(SettingsMenuTest, BackAndEscapeGoBackToTheMainMenu) {
    Click(Button(game->SettingsMenu.get(), "BackButton"));
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
    EXPECT_TRUE(game->InMainMenu());
    Click(Button(game->MainMenu.get(), "SettingsButton"));
    PressKey(Key::Escape);
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
    EXPECT_TRUE(game->InMainMenu()) << "and a second Escape would ask to quit";
    PressKey(Key::Escape);
    EXPECT_EQ(game->ShownMenu(), game->ExitMenu.get());
}

}  // namespace
}  // namespace wm
