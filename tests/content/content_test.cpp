// The scene content: skins, the growth curve and the templates the game code relies on.
#include <gtest/gtest.h>

#include "ai/worm_detector.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// Starts a headless game for each test and reads the skins, growth curve, templates and potion
// list from its live objects, checking them against what the game code takes for granted. gtest
// builds a new fixture per test, so state changed by one test does not reach the next. If the game
// did not start, the fatal check in SetUp keeps the test body from running on missing objects. The
// layout checks read the content straight after start, while the idle worm check also steps
// frames.
class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.ok); }
    test::HeadlessGame g{5, false};
};

TEST_F(ContentTest, FortyBaseSkinsEachWithAFace) {
    const auto& skins = g.game().game->WormSkins;
    ASSERT_EQ(skins.size(), 40u);
    int faces = 0;
    for (size_t i = 0; i < skins.size(); ++i) {
        const WormSkin& s = *skins[i];
        EXPECT_FALSE(s.Colors.empty()) << i;
        EXPECT_FALSE(s.Sizes.empty()) << i;
        EXPECT_TRUE(s.EyeImage) << i;
        // A skin without a mouth picture counts as a whole face, because its eye picture is then
        // all there is to draw.
        faces += s.MouthImage ? 0 : 1;
        // Looking only at earlier skins compares each pair once: 40 skins give 40 * 39 / 2 = 780
        // comparisons.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(s.IsEqual(*skins[j])) << i << " repeats " << j;
    }
    EXPECT_GT(faces, 0) << "some skins wear a whole face";
}

TEST_F(ContentTest, GrowthCurveRisesFromZeroToOne) {
    const Curve& c = g.game().arena->GenerationGraph;
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
    float prev = 0;
    for (int i = 1; i <= 100; ++i) {
        float v = c.Evaluate(i / 100.0f);
        // Equal neighbours pass, so the curve may have flat stretches but must not dip between
        // samples.
        EXPECT_GE(v, prev) << i;
        prev = v;
    }
}

TEST_F(ContentTest, TemplatesHaveTheLayoutTheGameExpects) {
    SceneObject* worm = g.game().arena->WormPref.get();
    ASSERT_TRUE(worm);
    Worm* w = worm->GetComponentInChildren<Worm>(true);
    ASSERT_TRUE(w);
    SceneObject* head = w->object();
    EXPECT_EQ(head->Parent(), worm);
    ASSERT_GE(head->ChildCount(), 2) << "eyes and mouth";
    auto* trigger = head->GetComponent<CircleCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->IsTrigger());
    ASSERT_TRUE(w->TailCollider);
    EXPECT_TRUE(w->TailCollider->object()->CompareTag("Tail"));
    EXPECT_EQ(g.app->scene().physics().layers().LayerToName(w->TailCollider->object()->Layer()),
              "TailCollider");
    EXPECT_EQ(w->TailCollider->object()->Parent(), worm);
    EXPECT_TRUE(w->Detector);
    EXPECT_GT(w->MoveSpeed, 0);
    EXPECT_GT(w->DefaultDensity, 0);

    FoodManager& food = *g.game().food;
    SceneObject* item = food.FoodPref.get();
    ASSERT_TRUE(item && item->ChildCount() == 1);
    EXPECT_EQ(item->GetChild(0)->ChildCount(), 0) << "plain food has no grandchild";
    EXPECT_TRUE(item->GetChild(0)->GetComponent<CircleCollider>());
    ASSERT_EQ(g.game().game->FoodThemes.size(), 2u);
    for (const auto& theme : g.game().game->FoodThemes) {
        EXPECT_FALSE(theme->Sprites.empty());
        SceneObject* corpse = theme->Corpse.get();
        ASSERT_TRUE(corpse && corpse->ChildCount() == 1);
        EXPECT_EQ(corpse->GetChild(0)->ChildCount(), 1) << "a corpse piece leads to a grandchild";
    }
    std::vector<std::string> names;
    // The whole list is compared at once, so the order of the potions is fixed along with their
    // names.
    for (const Potion& p : food.Potions) names.push_back(p.Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"MagnetFood", "SpeedBoost", "ZoomOut", "MultiplyPoint"}));
}

TEST_F(ContentTest, MenuStateWanders) {
    g.Frames(2);
    WormManager& arena = *g.game().arena;
    EXPECT_FALSE(arena.playing);
    ASSERT_TRUE(arena.IdleWorm);
    Worm* idle = arena.IdleWorm->GetComponentInChildren<Worm>();
    EXPECT_EQ(idle->Length, 5000);
    EXPECT_TRUE(idle->Visible) << "outside a match the idle worm is drawn in full";
    // Held by value, so the frames that follow cannot change it.
    Vec3 start = idle->Head()->Position();
    g.Frames(600);
    // This is the straight distance from the start, not the length of the path, so a worm circling
    // back to its first position would not pass.
    EXPECT_GT(Distance(start, idle->Head()->Position()), 0.5f);
    EXPECT_LT(idle->Head()->Position().Length(), 30.0f) << "it keeps near the arena's centre";
}

}  // namespace
}  // namespace wm
