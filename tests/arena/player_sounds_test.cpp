// The player's eating sounds on the real scene: coins play the coin source, potions one of
// the potion sources, eaten points one of the eating sources together with their floating
// marker. Each source played moves to the end of its pool. Rivals make no sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/scalar.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

// The clip names of a pool's sources, in the pool's current order.
std::vector<std::string> Clips(const SceneObject* pool) {
    // The names are copied, so a list taken before a sound plays still holds the old order after
    // the played source has moved to the end.
    std::vector<std::string> out;
    for (const SceneObject* c : pool->Children())
        out.push_back(c->GetComponent<AudioSource>()->Clip->Name());
    return out;
}

// A seed whose draw at position `skip` (after `skip` earlier draws) in [0, n) is `want`.
uint64_t SeedDrawing(int skip, int n, int want) {
    // Tries seeds upward from 1, and ends only if `want` lies in [0, n); any other value would
    // loop for ever.
    for (uint64_t s = 1;; ++s) {
        Random r(s);
        // Each earlier draw is stepped over as one raw number. The tests replay the found seed in
        // full, so this count only decides which index gets covered, not what is expected.
        for (int i = 0; i < skip; ++i) r.NextU32();
        if (r.Range(0, n) == want) return s;
    }
}

class PlayerSoundsTest : public test::MatchTest {
  protected:
    PlayerSoundsTest() : MatchTest({.seed = 121}) {}
    void SetUp() override {
        // A fatal failure in the base set-up returns here, before the pointers it fills are used.
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player && player->Visible);
        // The last worm in the list that is neither empty nor the player becomes the rival.
        for (auto& r : arena->Worms)
            if (Worm* w = r.get(); w && w != player) rival = w;
        // The rival is made visible so that its silence can't be put down to being out of sight.
        rival->SetVisible();
        ASSERT_TRUE(rival->Visible);
    }
    AudioDevice& audio() { return g.app->audio(); }
    SceneObject* Item(const char* name) {
        // Every item is spawned with the same type; the tests vary only the name applied
        // afterwards.
        SceneObject* item = food->SpawnFood({100, 100, 0}, FoodType::Misc);
        FoodManager::ApplyFoodName(item, name);
        return item;
    }

    Worm* rival = nullptr;
};

TEST_F(PlayerSoundsTest, ACoinPlaysTheCoinSourceForThePlayerOnly) {
    const int plays = audio().PlayCount();
    const int length = player->Length;
    player->ConsumeFood(Item("Coin"));
    EXPECT_EQ(audio().PlayCount(), plays + 1);
    // The pool is read after the play, so the played source must still be first, as it is in a
    // pool of one.
    EXPECT_EQ(audio().LastPlayedName(), Clips(arena->sounds.CoinEatSound.get()).front());
    EXPECT_EQ(player->Length, length + 50);

    const int rivalLength = rival->Length;
    rival->ConsumeFood(Item("Coin"));
    EXPECT_EQ(audio().PlayCount(), plays + 1) << "a rival's coin is silent";
    // The rival still grows by the same 50, which shows that the coin was really eaten and only
    // the sound was left out.
    EXPECT_EQ(rival->Length, rivalLength + 50);
}

TEST_F(PlayerSoundsTest, APotionPlaysAReplayedPotionSourceForThePlayerOnly) {
    SceneObject* pool = arena->sounds.PotionEatSounds.get();
    ASSERT_EQ(pool->ChildCount(), 4);
    const char* kinds[] = {"MagnetFood", "SpeedBoost", "ZoomOut", "MultiplyPoint"};
    // Draws of 0, 2, 3 and 4 (the last two both play source 3).
    const int draws[] = {0, 2, 3, 4};
    // The pool keeps its new order between rounds. From A B C D, draw 0 plays A and leaves B C D
    // A, draw 2 plays D and leaves B C A D, then draws 3 and 4 both play D, which is already last.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(kinds[k]);
        const uint64_t seed = SeedDrawing(0, 5, draws[k]);
        const std::vector<std::string> before = Clips(pool);
        const int plays = audio().PlayCount();
        SceneObject* item = Item(kinds[k]);
        // Seeding waits until the item exists, so nothing drawn while spawning it can shift the
        // draw that picks the source.
        scene().random().Seed(seed);
        player->ConsumeFood(item);
        Random replay(seed);
        // Five equally likely draws fall on four sources: 4 is clamped to 3, so the last source in
        // the current order has two chances in five.
        const int index = Clamp(replay.Range(0, 5), 0, 3);
        EXPECT_EQ(audio().PlayCount(), plays + 1);
        EXPECT_EQ(audio().LastPlayedName(), before[static_cast<size_t>(index)]);
        EXPECT_EQ(Clips(pool).back(), before[static_cast<size_t>(index)]) << "played, moved last";
    }
    const int plays = audio().PlayCount();
    rival->ConsumeFood(Item("ZoomOut"));
    EXPECT_EQ(audio().PlayCount(), plays);
}

TEST_F(PlayerSoundsTest, EatenPointsShowAMarkerAndPlayAReplayedEatingSource) {
    SceneObject* pool = arena->sounds.FoodEatSounds.get();
    ASSERT_EQ(pool->ChildCount(), 3);
    // The marker draws its colour, speed and direction first; the fourth draw in [0, 4)
    // picks the source, 3 playing source 2 as well.
    for (int draw : {0, 1, 2, 3}) {
        SCOPED_TRACE(draw);
        // Skips the marker's three draws so that the fourth one gives `draw`.
        const uint64_t seed = SeedDrawing(3, 4, draw);
        player->EatQueuedPoint = 23;
        const std::vector<std::string> before = Clips(pool);
        const size_t markers = food->ConsumePoints.size();
        scene().random().Seed(seed);
        player->ShowEatenPoints();

        Random replay(seed);
        // These four replayed draws must stay in the order in which the game makes them, since
        // each one moves the generator on for the next.
        const float colour = replay.Value();
        const float speed = replay.Range(1.0f, 3.0f);
        const float angle = replay.Range(0.0f, 360.0f);
        const int index = Clamp(replay.Range(0, 4), 0, 2);
        ASSERT_EQ(food->ConsumePoints.size(), markers + 1);
        const FoodConsumePoint& m = food->ConsumePoints.back();
        EXPECT_EQ(m.Speed, speed);
        const Vec3 dir = Rotate(Vec3{0, 1, 0}, angle);
        EXPECT_NEAR(m.Dir.x, dir.x, 1e-6f);
        EXPECT_NEAR(m.Dir.y, dir.y, 1e-6f);
        const UIText* text = m.Render->GetComponentInChildren<UIText>(true);
        EXPECT_EQ(text->Text(), "+23");
        EXPECT_EQ(text->GetColor(), food->FoodConsumePointGradient.Evaluate(colour));
        EXPECT_EQ(audio().LastPlayedName(), before[static_cast<size_t>(index)]);
        EXPECT_EQ(Clips(pool).back(), before[static_cast<size_t>(index)]);
        EXPECT_EQ(player->EatQueuedPoint, 0);
        // Equal next numbers show that the call used up exactly the four draws replayed above, no
        // more and no fewer.
        EXPECT_EQ(scene().random().NextU32(), replay.NextU32());
    }
}

TEST_F(PlayerSoundsTest, RivalsQueuePointsButNeverShowOrSoundThem) {
    SceneObject* item = food->SpawnFood(rival->Head()->Position(), FoodType::Default);
    // Cleared first, so that the amount read below comes from this one item.
    rival->EatQueuedPoint = 0;
    rival->ConsumeFood(item);
    const int queued = rival->EatQueuedPoint;
    ASSERT_GE(queued, 16);
    const int plays = audio().PlayCount();
    const size_t markers = food->ConsumePoints.size();
    // Only the rival is updated, not the whole match, so other worms' eating can't add a marker or
    // a sound to the counts.
    for (int i = 0; i < 3; ++i) rival->OnUpdate();
    EXPECT_EQ(rival->EatQueuedPoint, queued);
    EXPECT_EQ(food->ConsumePoints.size(), markers);
    EXPECT_EQ(audio().PlayCount(), plays);
}

TEST_F(PlayerSoundsTest, TheMarkerTimerStartsAtThreeTenthsAndIsNeverLowered) {
    const Worm* fresh = arena->WormPref->GetComponentInChildren<Worm>(true);
    EXPECT_EQ(fresh->EatRoutineTick, 0.3f) << "a new worm shows its first bite at once";
    const float start = player->EatRoutineTick;
    // The player may already have eaten during set-up, so its timer is only known to be at least
    // the starting value.
    ASSERT_GE(start, 0.3f);
    const size_t markers = food->ConsumePoints.size();
    // Two bites in two steps: each is shown in its own step.
    for (int bite = 1; bite <= 2; ++bite) {
        // The second bite follows with no wait between. If showing the first had set the timer
        // back to zero, this one would stay queued and the marker count would fall short.
        player->EatQueuedPoint = 10 * bite;
        player->ShowEatenPoints();
        EXPECT_EQ(food->ConsumePoints.size(), markers + static_cast<size_t>(bite));
        EXPECT_EQ(player->EatQueuedPoint, 0);
    }
    // Each call that finds points queued adds one frame's time, and showing them takes nothing
    // off.
    EXPECT_FLOAT_EQ(player->EatRoutineTick, start + 2 * kSplitFrame);
    // Nothing queued, nothing counted.
    player->ShowEatenPoints();
    EXPECT_FLOAT_EQ(player->EatRoutineTick, start + 2 * kSplitFrame);
}

}  // namespace
}  // namespace wm
