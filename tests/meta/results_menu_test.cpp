// The menus on the real game: one menu panel shown at a time, and the results screen's two
// buttons, pressed as a person would (mouse, finger, key): Restart starts a new match a
// tenth of a second later, Home goes back to the main menu and its worm. Frames last 1/64 s.
#include <gtest/gtest.h>

#include <functional>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/playable_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// Each test begins on the results screen, with the match behind it still marked as playing.
class ResultsMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.UseSplitClock();
        g.StartMatch();
        g.Frames(2);
        arena = &g.arena();
        game = &g.controller();
        ASSERT_TRUE(arena->PlayerWorm());
        // Kept to tell the old player from a new one: the reference turns false once its worm is
        // destroyed.
        old = arena->Player;
        // Ends the match directly instead of steering the worm into something; the frame after it
        // lets the results come up.
        arena->GameOver(arena->PlayerWorm());
        g.Frames(1);
        ASSERT_TRUE(game->GameOverMenu->ActiveInHierarchy());
    }
    // Looks below the results menu alone, since other menus may have buttons of the same name.
    // Null means there is none.
    UIButton* Button(const char* name) {
        std::vector<UIButton*> all;
        game->GameOverMenu->GetComponentsInChildren(all);
        for (UIButton* b : all)
            if (b->object()->Name() == name) return b;
        return nullptr;
    }
    Vec2 CenterOf(UIButton* b) {
        return LaidOutScreenRect(*b->object()->GetComponent<UIRect>()).Center();
    }
    Input& in() { return g.app->input(); }
    // The release in the second frame is what triggers the button, so the caller continues right
    // after the frame in which it acted.
    void ClickWithMouse(UIButton* b) {
        Vec2 c = CenterOf(b);
        g.InFrame([&] {
            in().InjectMouseMove(c);
            in().InjectMouseButton(MouseButton::Left, true);
        });
        g.InFrame([&] { in().InjectMouseButton(MouseButton::Left, false); });
    }
    // Must be called straight after the frame in which Restart was triggered, since the frames are
    // counted from there.
    void ExpectRestartedAfterATenthOfASecond() {
        EXPECT_FALSE(arena->playing) << "the old match ends at once";
        EXPECT_FALSE(arena->PlayerWorm());
        // A tenth of a second is six frames of 1/64 s and a bit: the seventh.
        g.Frames(6);
        // Six frames are 0.09375 s, still short of 0.1 s; the seventh makes 0.109375 s.
        EXPECT_FALSE(arena->playing);
        g.Frames(1);
        ASSERT_TRUE(arena->playing);
        ASSERT_TRUE(arena->PlayerWorm());
        // Without this, a restart that merely reset the old worm would pass.
        EXPECT_FALSE(old) << "a new player in a new match";
        EXPECT_EQ(arena->PlayerWorm()->Length, 0);
        EXPECT_TRUE(game->InGameMenu->ActiveSelf());
        EXPECT_FALSE(game->GameOverMenu->ActiveSelf());
        EXPECT_FALSE(game->MainMenu->ActiveSelf());
        EXPECT_TRUE(game->Played);
    }
    // Checks the switch at once, then runs a frame before expecting the old worm to be gone.
    void ExpectHome() {
        EXPECT_FALSE(arena->playing);
        EXPECT_FALSE(game->Played);
        EXPECT_TRUE(game->MainMenu->ActiveSelf());
        EXPECT_TRUE(game->InMainMenu());
        EXPECT_FALSE(game->GameOverMenu->ActiveSelf());
        EXPECT_FALSE(game->InGameMenu->ActiveSelf());
        ASSERT_TRUE(arena->IdleWorm) << "the menu's worm is back";
        g.Frames(1);
        EXPECT_FALSE(old);
        EXPECT_TRUE(arena->IdleWorm);
        EXPECT_TRUE(g.game().title->object()->ActiveInHierarchy());
        // It stays home: nothing restarts it.
        g.Frames(20);
        // Twenty frames are about 0.31 s, three times the restart delay, so a restart still
        // pending would have happened by now.
        EXPECT_FALSE(arena->playing);
    }

    test::PlayableGame g{31};
    // Both pointers lead into the game held by `g` and own nothing; SetUp fills them once the
    // match runs.
    WormManager* arena = nullptr;
    Game_Manager* game = nullptr;
    Ref<Worm> old;
};

TEST_F(ResultsMenuTest, TheResultsShowOverTheMatchAndHideTheOverlay) {
    EXPECT_TRUE(arena->playing);
    EXPECT_FALSE(game->InGameMenu->ActiveSelf());
    EXPECT_FALSE(game->MainMenu->ActiveSelf());
    EXPECT_FALSE(game->InMainMenu());
    ASSERT_TRUE(Button("RestartButton"));
    ASSERT_TRUE(Button("HomeButton"));
    EXPECT_EQ(Button("RestartButton")->object()->GetComponentInChildren<UIText>()->Text(),
              "Restart");
    EXPECT_EQ(Button("HomeButton")->object()->GetComponentInChildren<UIText>()->Text(), "Home");
    // A point near the corner of the screen, so that the backdrop is hit and not a button.
    EXPECT_TRUE(PointerOverUI(g.app->scene(), {5, 5})) << "the backdrop covers the match";
    // The controller answers for the real pointer, so the move has to go through a frame first.
    g.InFrame([&] { in().InjectMouseMove({5, 5}); });
    EXPECT_TRUE(game->isPointerOverUI());
    game->OpenMenu(game->InGameMenu.get());
    // No frame runs after the switch: the answer must follow the menus as they are now, not as
    // they were in the last frame.
    EXPECT_FALSE(game->isPointerOverUI()) << "the match's overlay lets the pointer through";
}

TEST_F(ResultsMenuTest, RestartByMouseStartsANewMatchATenthOfASecondLater) {
    ClickWithMouse(Button("RestartButton"));
    ExpectRestartedAfterATenthOfASecond();
}

TEST_F(ResultsMenuTest, EnterPressesRestart) {
    // A key acts when it goes down. A release frame here would use up one of the six frames the
    // check counts.
    g.InFrame([&] { in().InjectKey(Key::Return, true); });
    ExpectRestartedAfterATenthOfASecond();
}

TEST_F(ResultsMenuTest, HomeByMouseGoesBackToTheMainMenu) {
    ClickWithMouse(Button("HomeButton"));
    ExpectHome();
}

TEST_F(ResultsMenuTest, HomeByFinger) {
    Vec2 c = CenterOf(Button("HomeButton"));
    g.InFrame([&] { in().InjectTouch(0, TouchPhase::Began, c); });
    // Touching alone does nothing; the button acts when the finger lifts on it.
    EXPECT_TRUE(arena->playing);
    g.InFrame([&] { in().InjectTouch(0, TouchPhase::Ended, c); });
    ExpectHome();
}

TEST_F(ResultsMenuTest, OneMenuShowsAtATime) {
    game->OpenMenu(game->MainMenu.get());
    EXPECT_TRUE(game->MainMenu->ActiveSelf());
    EXPECT_FALSE(game->InGameMenu->ActiveSelf());
    EXPECT_FALSE(game->GameOverMenu->ActiveSelf());
    EXPECT_TRUE(game->InMainMenu());
    game->OpenMenu(game->InGameMenu.get());
    EXPECT_TRUE(game->InGameMenu->ActiveSelf());
    EXPECT_FALSE(game->MainMenu->ActiveSelf());
    EXPECT_FALSE(game->InMainMenu());
    // Null is allowed and closes the open menu without showing another, so the main menu does not
    // count as open either.
    game->OpenMenu(nullptr);
    EXPECT_FALSE(game->InGameMenu->ActiveSelf());
    EXPECT_FALSE(game->InMainMenu());
}

}  // namespace
}  // namespace wm
