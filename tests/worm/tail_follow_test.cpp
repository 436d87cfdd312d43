// How the player's tail positions chase the head, on the real scene: a gap wider than the
// spacing D keeps 40 % of its excess but never more than 2 D; within 1.1 D an entry glides
// onto its predecessor by 4 x smoothed frame time / scale instead, except the end entry while
// the tail is still growing. Each entry sees its predecessor's new place.
#include <gtest/gtest.h>

#include <vector>

#include "arena/worm_manager.hpp"
#include "content/tuning.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitSmooth;

class TailFollowTest : public test::MatchTest {
  protected:
    TailFollowTest() : MatchTest({.seed = 101}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player && player->Visible);
        player->Initialized = false;  // only the calls below move its tail
        // A scale other than 1 shows whether the glide divides by it.
        player->WormScale = 2;
        player->Density = kD;
        head = player->Head()->Position();
    }
    // Entries straight below the head, each `gap` spacings below the one before.
    void Lay(std::vector<float> gaps, int tailCount) {
        player->TailPos.clear();
        float y = head.y;
        for (float gap : gaps) {
            y -= gap * kD;
            player->TailPos.push_back({head.x, y, 0});
        }
        player->TailCount = tailCount;
    }
    float GapAt(size_t i) const {
        Vec3 prev = i == 0 ? head : player->TailPos[i - 1];
        return Distance(prev, player->TailPos[i]) / kD;
    }

    static constexpr float kD = 2 * tuning::kDefaultDensity;  // the spacing at scale 2
    // The share of the gap a close entry closes per call: 4 x 1/16 s / scale 2.
    static constexpr float kGlide = 4 * kSplitSmooth / 2;
    Vec3 head;
};

TEST_F(TailFollowTest, OneEntryAgainstTheHead) {
    struct Case {
        float gap;  // in spacings
        bool growing;
        float after;
    };
    const Case cases[] = {
        {3.0f, false, 1.0f + 0.4f * 2.0f},     // keeps 40 % of the excess
        {2.5f, false, 1.0f + 0.4f * 1.5f},     //
        {6.0f, false, 2.0f},                   // never more than twice the spacing
        {40.0f, true, 2.0f},                   // the pull applies to a growing end too
        {1.12f, false, 1.0f + 0.4f * 0.12f},   // just beyond the close range: pulled
        {1.08f, false, 1.08f * (1 - kGlide)},  // within it: glides instead of the pull
        {0.5f, false, 0.5f * (1 - kGlide)},    //
        {0.5f, true, 0.5f},                    // the end of a growing tail stays behind
        {1.05f, true, 1.0f + 0.4f * 0.05f},    // pulled, but not glided
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gap << (c.growing ? " growing" : ""));
        Lay({c.gap}, c.growing ? 2 : 1);
        player->ControlTails();
        EXPECT_NEAR(GapAt(0), c.after, 1e-4f);
        EXPECT_NEAR(player->TailPos[0].x, head.x, 1e-5f) << "it stays on the line to the head";
    }
}

TEST_F(TailFollowTest, EachEntryFollowsItsPredecessorsNewPlace) {
    // Gaps of 3, 3, 0.5 and 0.5 spacings (entries 3, 6, 6.5 and 7 below the head); the tail
    // has its full count.
    Lay({3, 3, 0.5f, 0.5f}, 4);
    player->ControlTails();
    EXPECT_NEAR(GapAt(0), 1.8f, 1e-4f);    // 1 + 0.4 x 2: now 1.8 below the head
    EXPECT_NEAR(GapAt(1), 2.0f, 1e-4f);    // 6 - 1.8 = 4.2 from it: capped, now at 3.8
    EXPECT_NEAR(GapAt(2), 1.68f, 1e-4f);   // 6.5 - 3.8 = 2.7: 1 + 0.4 x 1.7, now at 5.48
    EXPECT_NEAR(GapAt(3), 1.208f, 1e-4f);  // 7 - 5.48 = 1.52: 1 + 0.4 x 0.52

    // Two close entries: the second glides toward the first's new place, 0.7 below the
    // head, from 1.6: a gap of 0.9 closed by the same share.
    Lay({0.8f, 0.8f}, 2);
    player->ControlTails();
    EXPECT_NEAR(GapAt(0), 0.8f * (1 - kGlide), 1e-4f);
    EXPECT_NEAR(GapAt(1), 0.9f * (1 - kGlide), 1e-4f);
}

}  // namespace
}  // namespace wm
