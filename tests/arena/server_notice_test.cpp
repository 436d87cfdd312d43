// The notice that opens every match: "You just joined Server " and a number drawn from
// [150, 999), shown in white on the short notice banner half a second after the match starts.
#include <gtest/gtest.h>

#include <string>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/random/random.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/match_test.hpp"

namespace wm {
namespace {

std::string ExpectedNotice(uint64_t seed) {
    Random replay(seed);
    return "You just joined Server " + std::to_string(replay.Range(150, 999));
}

class ServerNoticeTest : public test::MatchTest {
  protected:
    ServerNoticeTest() : MatchTest({.seed = 31, .autoplay = false}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_FALSE(arena->playing);
    }
    UIText* Banner() const { return arena->PotionNotif->GetChild(0)->GetComponent<UIText>(); }
};

TEST_F(ServerNoticeTest, TheServerNumberIsOneDrawFromOneHundredFiftyUpToNineHundredNinetyEight) {
    for (uint64_t seed : {1u, 2u, 3u, 17u, 99u, 1234u, 98765u}) {
        SCOPED_TRACE(seed);
        scene().random().Seed(seed);
        arena->ServerNotif();
        EXPECT_EQ(Banner()->Text(), ExpectedNotice(seed));
        Color c = Banner()->GetColor();
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.g, 1.0f);
        EXPECT_EQ(c.b, 1.0f);
        EXPECT_EQ(arena->PotionNotif->GetComponent<Animator>()->CurrentState(), "Showing");
    }
}

TEST_F(ServerNoticeTest, AppearsHalfASecondAfterTheMatchStarts) {
    // Due at the same moment and made first, this delayed call runs just before the notice
    // and reseeds the generator, so the number shown can be replayed.
    scene().routines().Invoke(arena, "Reseed", 0.5f, [this] { scene().random().Seed(4242); });
    g.game().game->PlayGame();
    ASSERT_TRUE(arena->playing);
    EXPECT_TRUE(scene().routines().IsInvoking(arena, "ServerNotif"));
    EXPECT_EQ(Banner()->Text(), "");

    // Half a second is 32 frames of 1/64 s.
    g.Frames(31);
    EXPECT_EQ(Banner()->Text(), "") << "not before half a second";
    EXPECT_TRUE(scene().routines().IsInvoking(arena, "ServerNotif"));
    g.Frames(1);
    EXPECT_EQ(Banner()->Text(), ExpectedNotice(4242));
    EXPECT_FALSE(scene().routines().IsInvoking(arena, "ServerNotif"));
}

}  // namespace
}  // namespace wm
