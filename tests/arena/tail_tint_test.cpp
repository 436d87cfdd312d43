// Segments handed out by the arena's pool wear the neutral tail tint, written through the one
// property set the segments share, whether the segment is new or comes back from the pool.
#include <gtest/gtest.h>

#include "arena/worm_manager.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "support/match_test.hpp"
#include "support/tint_of.hpp"

namespace wm {
namespace {

using test::TintOf;

class TailTint : public test::MatchTest {
  protected:
    TailTint() : MatchTest({.seed = 81, .splitClock = false}) {}
};

TEST_F(TailTint, HandedOutSegmentsWearTheArenasNeutralTintFromTheSharedSet) {
    ASSERT_TRUE(arena->tailPool.HasBlock) << "the first player-like worm lent its head's set";
    const Color tint{0.1f, 0.2f, 0.3f, 0.4f};
    arena->tailPool.DefaultTailTint = tint;
    SceneObject* holder = scene().CreateObject("holder");

    // A new copy of the template (the pool is emptied first) and a pooled one.
    SceneObject* pool = arena->tailPool.InactiveTailParent.get();
    while (pool->ChildCount() > 0) pool->GetChild(0)->SetParent(holder);
    SceneObject* fresh = arena->GetTail({1, 2, 0}, holder);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(TintOf(fresh), tint);
    EXPECT_EQ(arena->tailPool.TailBlock.GetColor("_TintColor"), tint);

    fresh->GetComponent<SpriteRenderer>()->SetPropertyBlock(PropertySet());
    arena->UnuseTail(fresh);
    const Color other{0.9f, 0.8f, 0.7f, 0.6f};
    arena->tailPool.DefaultTailTint = other;
    SceneObject* reused = arena->GetTail({3, 4, 0}, holder);
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(TintOf(reused), other);
    EXPECT_EQ(arena->tailPool.TailBlock.GetColor("_TintColor"), other);

    // The same as a call of its own.
    arena->tailPool.DefaultTailTint = tint;
    arena->ResetTailColor(reused);
    EXPECT_EQ(TintOf(reused), tint);
    EXPECT_EQ(arena->tailPool.TailBlock.GetColor("_TintColor"), tint);
}

}  // namespace
}  // namespace wm
