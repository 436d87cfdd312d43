// Pausing a match on the real game: the overlay's pause button, Escape and a controller, the
// pause menu's Resume and its way out through the exit confirmation. Pausing keeps the arena
// running (the player's worm drifts by itself), so the match's clock goes on by exactly one
// frame time per frame throughout. Frames last 1/64 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "meta/menu.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/playable_game.hpp"
#include "support/split_clock.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

class PauseMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.UseSplitClock();
        g.WaitForMainMenu();
        g.StartMatch();
        g.Frames(2);
        arena = &g.arena();
        game = &g.controller();
        ASSERT_TRUE(arena->PlayerWorm());
    }
    static UIButton* Button(SceneObject* under, const std::string& name) {
        return test::PlayableGame::Button(under, name);
    }
    Input& in() { return g.app->input(); }
    void Click(UIButton* b) { g.Click(b); }
    void PressKey(Key k) { g.PressKey(k); }
    // The match's clock has gone on by exactly `frames` frame times since `from`.
    void ExpectClockAt(float from, int frames) {
        EXPECT_EQ(arena->EstimatedTime, from + frames * kSplitFrame);
    }
    void ExpectPaused() {
        EXPECT_TRUE(arena->Paused);
        EXPECT_TRUE(arena->playing);
        EXPECT_TRUE(game->Played);
        EXPECT_TRUE(game->PausedMenu->ActiveSelf());
        EXPECT_FALSE(game->InGameMenu->ActiveSelf());
        EXPECT_EQ(game->ShownMenu(), game->PausedMenu.get());
        ASSERT_TRUE(game->PausedMenu->GetComponent<Menu>()->Backdrop());
        EXPECT_TRUE(game->Navigator->Enabled());
        EXPECT_EQ(g.app->Stats()["menu"], "PausedMenu");
    }
    void ExpectPlaying() {
        EXPECT_FALSE(arena->Paused);
        EXPECT_TRUE(arena->playing);
        EXPECT_TRUE(game->InGameMenu->ActiveSelf());
        EXPECT_FALSE(game->PausedMenu->ActiveSelf());
        EXPECT_FALSE(game->Navigator->Enabled()) << "the keys steer the worm again";
    }

    test::PlayableGame g{31};
    WormManager* arena = nullptr;
    Game_Manager* game = nullptr;
};

TEST_F(PauseMenuTest, ThePauseButtonPausesAndResumeGoesBackToTheMatch) {
    float t0 = arena->EstimatedTime;
    Click(Button(game->InGameMenu.get(), "PauseButton"));
    ExpectPaused();
    ExpectClockAt(t0, 2);
    g.Frames(30);
    ExpectClockAt(t0, 32);
    EXPECT_TRUE(arena->PlayerWorm()) << "the worm drifts on";
    Click(Button(game->PausedMenu.get(), "ResumeButton"));
    ExpectPlaying();
    g.Frames(8);
    ExpectClockAt(t0, 42);
}

TEST_F(PauseMenuTest, EscapePausesAndResumesAndAControllerDoesToo) {
    PressKey(Key::Escape);
    ExpectPaused();
    PressKey(Key::Escape);
    ExpectPlaying();
    g.InFrame([&] {
        in().InjectPadAdded(0);
        in().InjectPadButton(0, PadButton::Start, true);
    });
    g.InFrame([&] { in().InjectPadButton(0, PadButton::Start, false); });
    ExpectPaused();
    PressKey(Key::Return);  // Resume is the menu's default
    ExpectPlaying();
}

TEST_F(PauseMenuTest, LeavingAsksFirstNoKeepsThePauseYesGoesHome) {
    PressKey(Key::Escape);
    Click(Button(game->PausedMenu.get(), "LeaveButton"));
    EXPECT_EQ(game->ShownMenu(), game->ExitMenu.get());
    std::vector<UIText*> texts;
    game->ExitMenu->GetComponentsInChildren(texts);
    EXPECT_EQ(texts.at(0)->Text(), "Leave the match?");
    EXPECT_TRUE(arena->Paused);
    Click(Button(game->ExitMenu.get(), "NoButton"));
    ExpectPaused();
    Click(Button(game->PausedMenu.get(), "LeaveButton"));
    Click(Button(game->ExitMenu.get(), "YesButton"));
    EXPECT_FALSE(arena->playing);
    EXPECT_FALSE(game->Played);
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
    EXPECT_TRUE(game->InMainMenu());
    EXPECT_FALSE(g.app->ShouldQuit()) << "leaving a match does not quit the game";
    ASSERT_TRUE(arena->IdleWorm);
}

TEST_F(PauseMenuTest, TheKeysAloneLeaveTheMatch) {
    // Tab shows the focus on Resume, Down moves it to Leave; the question's focus starts on
    // No, Left reaches Yes.
    PressKey(Key::Escape);
    PressKey(Key::Tab);
    PressKey(Key::Down);
    PressKey(Key::Return);
    ASSERT_EQ(game->ShownMenu(), game->ExitMenu.get());
    EXPECT_TRUE(Button(game->ExitMenu.get(), "NoButton")->FocusShown());
    PressKey(Key::Left);
    PressKey(Key::Return);
    EXPECT_FALSE(arena->playing);
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
    EXPECT_TRUE(Button(game->MainMenu.get(), "PlayButton")->FocusShown());
}

TEST_F(PauseMenuTest, TheBackKeyDoesNothingOverTheResultsAndPauseDoesNothingOutsideAMatch) {
    arena->GameOver(arena->PlayerWorm());
    g.Frames(1);
    PressKey(Key::Escape);
    EXPECT_EQ(game->ShownMenu(), game->GameOverMenu.get());
    EXPECT_FALSE(arena->Paused);
    game->ExitGame(true);
    game->PauseGame();
    EXPECT_FALSE(arena->Paused);
    EXPECT_EQ(game->ShownMenu(), game->MainMenu.get());
    arena->Paused = true;
    game->ResumeGame();
    EXPECT_TRUE(arena->Paused) << "resume outside a match does nothing";
}

}  // namespace
}  // namespace wm
