// Two scenes in one process, as a menu preview beside the match, a replay checker or tests
// side by side have them: handles, templates, layer names and random draws of one never
// reach the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "support/headless_game.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

class Linked : public Cloneable<Linked> {
  public:
    Ref<SceneObject> child;
    Ref<Linked> peer;
};

// A template "pair" under an inactive holder: a root and one child, each with a Linked that
// points at the other and at the child.
SceneObject* MakePairTemplate(Scene& s) {
    SceneObject* holder = s.CreateObject("templates");
    holder->SetActive(false);
    SceneObject* root = s.CreateObject("pair", holder);
    SceneObject* kid = s.CreateObject("kid", root);
    auto* a = root->AddComponent<Linked>();
    auto* b = kid->AddComponent<Linked>();
    a->child = kid;
    a->peer = b;
    b->child = kid;
    b->peer = a;
    return root;
}

TEST(SceneIsolation, AHandleResolvesInItsOwnSceneOnly) {
    auto a = std::make_unique<test::TestScene>();
    test::TestScene b;
    SceneObject* inA = (*a)->CreateObject("a");
    SceneObject* inB = b->CreateObject("b");
    // Fresh scenes hand out the same slot and generation: only the scene tells them apart.
    ASSERT_EQ(inA->handle().index, inB->handle().index);
    ASSERT_EQ(inA->handle().gen, inB->handle().gen);
    ASSERT_NE(inA->handle().scene, inB->handle().scene);
    Ref<SceneObject> refA = inA, refB = inB;
    EXPECT_EQ(refA.get(), inA);
    EXPECT_EQ(refB.get(), inB);
    EXPECT_FALSE(refA == refB);

    // Destroying in A leaves B's thing in the same slot alone, and the other way round.
    (*a)->Destroy(inA);
    a->Frame();
    EXPECT_FALSE(refA);
    EXPECT_EQ(refB.get(), inB);
    SceneObject* again = (*a)->CreateObject("again");
    EXPECT_FALSE(refA) << "a new thing in A is not the destroyed one";
    EXPECT_EQ(Ref<SceneObject>(again).get(), again);

    // A scene that has gone takes its handles with it; the other scene's stay.
    Ref<SceneObject> refAgain = again;
    a.reset();
    EXPECT_FALSE(refAgain);
    EXPECT_EQ(refB.get(), inB);
    b.Frame();
    EXPECT_EQ(refB.get(), inB);
}

TEST(SceneIsolation, TemplatesCopiedSideBySidePointIntoTheirOwnCopies) {
    test::TestScene a, b;
    SceneObject* tmplA = MakePairTemplate(*a);
    SceneObject* tmplB = MakePairTemplate(*b);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (test::TestScene* ts : {&a, &b}) {
            SceneObject* tmpl = ts == &a ? tmplA : tmplB;
            SceneObject* copy = (*ts)->Instantiate(*tmpl);
            ASSERT_TRUE(copy);
            SceneObject* kid = copy->GetChild(0);
            auto* ca = copy->GetComponent<Linked>();
            auto* cb = kid->GetComponent<Linked>();
            EXPECT_EQ(ca->child.get(), kid);
            EXPECT_EQ(ca->peer.get(), cb);
            EXPECT_EQ(cb->child.get(), kid);
            EXPECT_EQ(cb->peer.get(), ca);
            EXPECT_EQ(&ca->child->scene(), &**ts);
            EXPECT_EQ(ca->child.handle().scene, kid->handle().scene);
        }
    }
    // The templates themselves are untouched.
    EXPECT_EQ(tmplA->GetComponent<Linked>()->child.get(), tmplA->GetChild(0));
    EXPECT_EQ(tmplB->GetComponent<Linked>()->child.get(), tmplB->GetChild(0));
}

TEST(SceneIsolation, LayerNamesBelongToTheirScene) {
    test::TestScene a, b;
    Layers& la = a->physics().layers();
    Layers& lb = b->physics().layers();
    // The engine names two layers; the game's names take the lowest free places.
    for (Layers* l : {&la, &lb}) {
        EXPECT_EQ(l->LayerToName(Layers::kDefault), "Default");
        EXPECT_EQ(l->LayerToName(Layers::kIgnoreRaycast), "Ignore Raycast");
        for (int unnamed : {1, 3, 4, 5, 31}) EXPECT_EQ(l->LayerToName(unnamed), "") << unnamed;
    }
    EXPECT_EQ(la.NameToLayer("TailCollider"), 1);
    EXPECT_EQ(la.NameToLayer("Food"), 3);
    EXPECT_EQ(la.NameToLayer("TailCollider"), 1) << "a known name keeps its place";
    EXPECT_EQ(lb.LayerToName(1), "") << "A's names are unknown in B";
    EXPECT_EQ(lb.LayerToName(3), "");
    EXPECT_EQ(lb.NameToLayer("Food"), 1);
    EXPECT_EQ(la.LayerToName(1), "TailCollider");
    EXPECT_EQ(la.GetMask({"TailCollider", "Food"}), (1u << 1) | (1u << 3));
    EXPECT_EQ(lb.GetMask({"Food"}), 1u << 1);

    // A cast in B with B's mask finds B's food, whatever A calls that layer.
    SceneObject* food = b->CreateObject("food");
    food->SetLayer(lb.NameToLayer("Food"));
    food->AddComponent<CircleCollider>()->SetRadius(0.5f);
    SceneObject* other = a->CreateObject("tail");
    other->SetLayer(la.NameToLayer("TailCollider"));
    other->AddComponent<CircleCollider>()->SetRadius(0.5f);
    auto hits = b->physics().RaycastAll({-5, 0}, {1, 0}, 10, lb.GetMask({"Food"}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object(), food);

    // Thirty-two places in all, the two of the engine included; an empty name takes none.
    EXPECT_EQ(la.NameToLayer(""), -1);
    for (int i = 0; i < 28; ++i) EXPECT_GT(la.NameToLayer("extra " + std::to_string(i)), 3);
    EXPECT_EQ(la.NameToLayer("one too many"), -1);
    EXPECT_EQ(la.GetMask({"one too many"}), 0u);
    EXPECT_EQ(lb.NameToLayer("extra 0"), 3) << "B's table is still its own";
}

TEST(SceneIsolation, EachScenesDrawsFollowItsOwnSeed) {
    // Scenes given no generator have their own, seeded with 1.
    Time clock;
    Input input;
    SceneServices services;
    services.time = &clock;
    services.input = &input;
    Scene a(services), b(services);
    Random replay(1);
    for (int i = 0; i < 8; ++i) {
        uint32_t expected = replay.NextU32();
        EXPECT_EQ(a.random().NextU32(), expected) << i;
        for (int k = 0; k <= i; ++k) b.random().NextU32();  // B draws more, in between
    }
    EXPECT_NE(&a.random(), &b.random());

    // Scenes given one draw from it alone.
    test::TestScene five(5), nine(9);
    Random r5(5), r9(9);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(five->random().Range(0, 1000), r5.Range(0, 1000)) << i;
        EXPECT_EQ(nine->random().Range(0.0f, 1.0f), r9.Range(0.0f, 1.0f)) << i;
        EXPECT_EQ(nine->random().Range(0.0f, 1.0f), r9.Range(0.0f, 1.0f)) << i;
    }
}

// The whole game twice in one process, stepped in turns, ends as each run alone does.
TEST(SceneIsolation, TwoSeededGamesSteppedInTurnsMatchTheirRunsAlone) {
    constexpr int kFrames = 900;
    auto alone = [](uint64_t seed) {
        test::HeadlessGame g(seed);
        EXPECT_TRUE(g.ok);
        g.Frames(kFrames);
        return std::make_pair(g.app->scene().StateHash(), g.app->scene().random().NextU32());
    };
    auto seven = alone(7), twentyOne = alone(21);
    ASSERT_NE(seven.first, twentyOne.first);

    test::HeadlessGame a(7), b(21);
    ASSERT_TRUE(a.ok && b.ok);
    for (int i = 0; i < kFrames; ++i) {
        a.Frames(1);
        b.Frames(1);
    }
    EXPECT_EQ(a.app->scene().StateHash(), seven.first);
    EXPECT_EQ(b.app->scene().StateHash(), twentyOne.first);
    EXPECT_EQ(a.app->scene().random().NextU32(), seven.second) << "no draw more or less";
    EXPECT_EQ(b.app->scene().random().NextU32(), twentyOne.second);
}

}  // namespace
}  // namespace wm
