// The registry behind Ref: what keeps a stale handle from naming a newer thing.
#include <gtest/gtest.h>

#include "platform/scene/ref.hpp"

namespace wm {
namespace {

struct Thing : Object {};

// Generations are 16 bits. A slot reused again and again would bring a stale handle's
// generation round in 65535 reuses; freed slots are therefore reused oldest first, so every
// free slot takes its turn and a slot comes round that often only after all of them have.
TEST(HandleRegistry, AStaleHandleStaysNoneWhileItsSlotIsReusedInTurn) {
    detail::Registry registry;
    Thing thing;
    Handle spares[8];
    for (Handle& h : spares) h = registry.Add(&thing);
    Handle stale = registry.Add(&thing);
    for (Handle h : spares) registry.Remove(h);
    registry.Remove(stale);  // the slot freed last

    int aliased = 0;
    for (int i = 0; i < 70000; ++i) {
        Handle fresh = registry.Add(&thing);
        ASSERT_EQ(fresh.scene, registry.SceneIndex());
        aliased += registry.Find(stale) ? 1 : 0;
        registry.Remove(fresh);
    }
    EXPECT_EQ(aliased, 0);
    EXPECT_EQ(registry.LiveCount(), 0u);
}

// A handle names its scene; another registry does not answer for it, even in the same slot.
TEST(HandleRegistry, AHandleIsAnsweredByItsOwnRegistryOnly) {
    detail::Registry a, b;
    Thing inA, inB;
    Handle ha = a.Add(&inA), hb = b.Add(&inB);
    ASSERT_EQ(ha.index, hb.index);
    ASSERT_EQ(ha.gen, hb.gen);
    EXPECT_EQ(a.Find(ha), &inA);
    EXPECT_EQ(b.Find(ha), nullptr);
    EXPECT_EQ(detail::Resolve(ha), &inA);
    EXPECT_EQ(detail::Resolve(hb), &inB);
    EXPECT_EQ(Handle::FromKey(ha.Key()), ha) << "the physics keeps handles as keys";
    a.Remove(ha);
    EXPECT_EQ(detail::Resolve(ha), nullptr);
    EXPECT_EQ(detail::Resolve(hb), &inB);
}

// Scene numbers go round the whole range, passing over the ones still in use: a scene kept
// open (the match) keeps its number while tens of thousands come and go beside it.
TEST(HandleRegistry, SceneNumbersGoRoundPassingOverTheLiveOnes) {
    detail::Registry kept;
    Thing thing;
    Handle h = kept.Add(&thing);
    uint16_t previous = kept.SceneIndex();
    for (int i = 0; i < 70000; ++i) {
        detail::Registry passing;
        ASSERT_NE(passing.SceneIndex(), kept.SceneIndex());
        ASSERT_NE(passing.SceneIndex(), previous) << "a number is not given twice in a row";
        ASSERT_NE(passing.SceneIndex(), 0) << "0 is no scene";
        previous = passing.SceneIndex();
    }
    EXPECT_EQ(detail::Resolve(h), &thing);
}

}  // namespace
}  // namespace wm
