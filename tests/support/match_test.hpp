#pragma once
// A GoogleTest fixture on the whole game running headless: the program's own scene for one
// seed, two frames run (with autoplay, a match has started and the player is in it), and the
// arena, the food field, the main camera and the player at hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm::test {

struct MatchOptions {
    uint64_t seed = 7;
    bool autoplay = true;    // start a match at once, as --autoplay does
    bool touch = false;      // the touch-screen input path, as --touch asks for
    bool splitClock = true;  // frames whose two clocks differ (split_clock.hpp)
};

class MatchTest : public ::testing::Test {
  protected:
    explicit MatchTest(MatchOptions options)
        : g(options.seed, options.autoplay, options.touch), splitClock_(options.splitClock) {}

    // Derived fixtures that check more call this first, through ASSERT_NO_FATAL_FAILURE.
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        if (splitClock_) g.UseSplitClock();
        g.Frames(2);
        arena = g.game().arena.get();
        food = g.game().food.get();
        camera = g.game().camera.get();
        player = arena->PlayerWorm();
    }
    Scene& scene() { return g.app->scene(); }
    float DistanceToPlayer(const Worm* w) const {
        return Distance(w->Head()->Position(), player->Head()->Position());
    }
    // The ranked rival farthest from the player: nothing of the match brings it into view.
    Worm* FarthestRival() const {
        Worm* farthest = nullptr;
        for (const auto& r : arena->Worms) {
            Worm* w = r.get();
            if (!w || w == player) continue;
            if (!farthest || DistanceToPlayer(w) > DistanceToPlayer(farthest)) farthest = w;
        }
        return farthest;
    }

    HeadlessGame g;
    WormManager* arena = nullptr;
    FoodManager* food = nullptr;
    Camera* camera = nullptr;
    Worm* player = nullptr;  // none outside a match

  private:
    bool splitClock_;
};

}  // namespace wm::test
