// Restarting from the results screen: the match and its food go at once, and a tenth of a
// second later a fresh match starts with the in-game menu, without the menu's camera view.
#include <gtest/gtest.h>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

TEST(Restart, EndsTheMatchAtOnceAndStartsTheNextATenthOfASecondLater) {
    test::HeadlessGame g(91);
    ASSERT_TRUE(g.ok);
    g.UseSplitClock();
    g.Frames(60);
    WormManager* arena = g.game().arena.get();
    FoodManager* food = g.game().food.get();
    Game_Manager* game = g.game().game.get();
    Scene& scene = g.app->scene();
    Ref<Worm> old = arena->Player;
    ASSERT_TRUE(old);
    ASSERT_FALSE(food->Foods.empty());
    game->OpenMenu(game->GameOverMenu.get());

    arena->RestartGame();
    EXPECT_FALSE(arena->playing);
    EXPECT_FALSE(arena->Player);
    ASSERT_TRUE(arena->IdleWorm) << "the menu's worm is back meanwhile";
    ASSERT_EQ(arena->Worms.size(), 1u) << "the old match's worms are off the list";
    EXPECT_EQ(arena->Worms[0]->Root(), arena->IdleWorm.get());
    EXPECT_FALSE(food->Player);
    EXPECT_TRUE(food->Foods.empty());
    EXPECT_TRUE(food->FoodGroups.empty());
    EXPECT_TRUE(scene.routines().IsInvoking(arena, "Restart"));

    // A tenth of a second is six frames of 1/64 s and a bit: the seventh.
    g.Frames(6);
    EXPECT_FALSE(arena->playing);
    EXPECT_FALSE(old) << "the old match's worms are gone";
    EXPECT_TRUE(game->GameOverMenu->ActiveSelf());
    g.Frames(1);
    ASSERT_TRUE(arena->playing);
    Worm* player = arena->PlayerWorm();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Length, 0);
    EXPECT_EQ(arena->Worms.size(), 10u);
    EXPECT_EQ(food->Player.get(), player->Head());
    EXPECT_FALSE(food->Foods.empty());
    EXPECT_TRUE(game->InGameMenu->ActiveSelf());
    EXPECT_FALSE(game->GameOverMenu->ActiveSelf());
    EXPECT_FALSE(scene.routines().IsInvoking(arena, "Restart"));
    EXPECT_FALSE(arena->IdleWorm);
    // The camera went straight to the new head, not to the menu's view.
    Vec3 c = g.game().camera->object()->Position();
    EXPECT_EQ(c.x, player->Head()->Position().x);
    EXPECT_EQ(c.y, player->Head()->Position().y);
}

}  // namespace
}  // namespace wm
