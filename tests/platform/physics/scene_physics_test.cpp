// Colliders on scene objects: bodies, trigger calls to behaviours, casts, activation.
#include <gtest/gtest.h>

#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// Logs the phase and the other object's name, so one vector shows who was met, how and in what
// order.
class Listener : public Cloneable<Listener> {
  public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& o) override { log.push_back("enter " + o.object()->Name()); }
    void OnTriggerStay(Collider& o) override { log.push_back("stay " + o.object()->Name()); }
    void OnTriggerExit(Collider& o) override { log.push_back("exit " + o.object()->Name()); }
};

class ScenePhysicsTest : public ::testing::Test {
  protected:
    // The ball gets a collider but no body, so a test that wants trigger calls has to put one on
    // the ball, on an ancestor or on the other side of the pair.
    SceneObject* Ball(const char* name, Vec3 at, float r, bool trigger,
                      SceneObject* parent = nullptr) {
        SceneObject* o = ts->CreateObject(name, parent);
        o->SetPosition(at);
        auto* c = o->AddComponent<CircleCollider>();
        c->SetRadius(r);
        c->SetTrigger(trigger);
        return o;
    }
    test::TestScene ts;
};

TEST_F(ScenePhysicsTest, TriggersNeedABodyAndReachBothSides) {
    SceneObject* root = ts->CreateObject("worm");
    SceneObject* head = Ball("head", {0, 0, 0}, 0.5f, true, root);
    auto* heard = head->AddComponent<Listener>();
    // The centres are 0.8 apart and the radii add up to 0.9, so the two overlap from the start and
    // the missing body alone keeps the first frame silent.
    SceneObject* food = Ball("food", {0.8f, 0, 0}, 0.4f, false);
    auto* foodHeard = food->AddComponent<Listener>();
    ts.Frame();
    EXPECT_TRUE(heard->log.empty()) << "no body, no trigger calls";
    // The body goes on the parent: a collider takes part for the body above it and need not carry
    // one on its own object.
    root->AddComponent<KinematicBody>();
    ts.Frame();
    ts.Frame();
    EXPECT_EQ(heard->log, (std::vector<std::string>{"enter food", "stay food"}));
    // The food is neither a trigger nor bodied, yet it is called too: one trigger and one body
    // within the pair serve both sides.
    EXPECT_EQ(foodHeard->log.front(), "enter head");
    food->SetActive(false);
    ts.Frame();
    EXPECT_EQ(heard->log.back(), "exit food") << "an inactive collider leaves the overlap";
    food->SetActive(true);
    head->GetComponent<CircleCollider>()->SetEnabled(false);
    ts.Frame();
    size_t n = heard->log.size();
    ts.Frame();
    EXPECT_EQ(heard->log.size(), n) << "a disabled collider takes no part";
}

TEST_F(ScenePhysicsTest, CollidersOfOneBodyNeverTriggerEachOther) {
    SceneObject* root = ts->CreateObject("worm");
    root->AddComponent<KinematicBody>();
    SceneObject* head = Ball("head", {0, 0, 0}, 0.5f, true, root);
    auto* heard = head->AddComponent<Listener>();
    SceneObject* tail = ts->CreateObject("tail", root);
    // The points are left at their defaults. The last expectation shows that this tail overlaps
    // the head, so the silent frames come from the shared body and not from a gap.
    tail->AddComponent<PolylineCollider>()->SetEdgeRadius(0.25f);
    ts.Frames(3);
    EXPECT_TRUE(heard->log.empty());
    // The same tail moved under another body does trigger the head.
    SceneObject* other = ts->CreateObject("other");
    other->AddComponent<KinematicBody>();
    tail->SetParent(other);
    ts.Frame();
    EXPECT_EQ(heard->log, std::vector<std::string>{"enter tail"});
}

TEST_F(ScenePhysicsTest, CastsSeeMovesAtOnceAndFilterByLayer) {
    int tails = ts->physics().layers().NameToLayer("TailCollider");
    SceneObject* a = Ball("a", {5, 0, 0}, 0.5f, false);
    SceneObject* b = Ball("b", {2, 0, 0}, 0.5f, false);
    b->SetLayer(tails);
    // No frame has run since the balls were made, so the cast itself has to take them in. The near
    // faces lie at 2 - 0.5 = 1.5 and 5 - 0.5 = 4.5.
    auto hits = ts->physics().RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object(), b);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4);
    hits = ts->physics().RaycastAll({0, 0}, {1, 0}, 10,
                                    ts->physics().layers().GetMask({"TailCollider"}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object(), b);
    // Moved in this frame: the very next cast sees it there.
    a->SetPosition({0.2f, 0, 0});
    hits = ts->physics().RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object(), a);
    EXPECT_EQ(hits[0].distance, 0) << "a cast that starts inside a collider hits it at once";
    // By now a reaches no further than x = 0.7, short of the box around (2, 0).
    auto box = ts->physics().OverlapBoxAll({2, 0}, {1, 1}, 0);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].object(), b);
}

// A collider whose object only shifted keeps its shape until a query reaches it; a turn or a
// new scale gives it a new shape. Either way every cast finds it where it is now.
TEST_F(ScenePhysicsTest, MovedCollidersAreFoundWhereTheyAreNow) {
    SceneObject* o = ts->CreateObject("tail");
    auto* poly = o->AddComponent<PolylineCollider>();
    poly->SetPoints({{0, 0}, {6, 0}});
    poly->SetEdgeRadius(0.25f);
    struct Step {
        const char* what;
        Vec3 pos;
        float rot, scale;
        Vec2 from, dir;
        size_t hits;
        float distance;
    } steps[] = {
        {"shifted up", {10, 5, 0}, 0, 1, {13, 0}, {0, 1}, 1, 4.75f},
        {"shifted right, away from the ray", {20, 5, 0}, 0, 1, {13, 0}, {0, 1}, 0, 0},
        {"turned a quarter", {20, 5, 0}, 90, 1, {10, 8}, {1, 0}, 1, 9.75f},
        {"scaled twice", {20, 5, 0}, 90, 2, {10, 15}, {1, 0}, 1, 9.75f},
        {"shifted across the arena", {-30, -40, 0}, 90, 2, {-40, -30}, {1, 0}, 1, 9.75f},
    };
    // The rows pose the same object one after another, so their order decides which kind of change
    // each one tests. Shifted up, the tail lies at y = 5 and its edge is met at 5 - 0.25 = 4.75.
    // Turned, it stands at x = 20 from y = 5 to 11, met at 20 - 0.25 - 10 = 9.75. The ray at y =
    // 15 reaches it only once scale 2 stretches it to y = 17.
    for (const Step& step : steps) {
        o->SetPosition(step.pos);
        o->SetRotation(step.rot);
        o->SetLocalScale(step.scale);
        ts.Frame();
        auto hits = ts->physics().RaycastAll(step.from, step.dir, 30);
        ASSERT_EQ(hits.size(), step.hits) << step.what;
        if (step.hits) {
            EXPECT_NEAR(hits[0].distance, step.distance, 1e-4) << step.what;
        }
    }
    // A circle beside its object's centre turns with it too.
    SceneObject* ball = Ball("ball", {50, 50, 0}, 0.5f, false);
    // After the quarter turn the offset (4, 0) points up, which puts the centre at (50, 55) and
    // the hit at 50 - 0.5 - 40 = 9.5. Unturned, the circle would sit at (54, 51) and the ray would
    // miss.
    ball->GetComponent<CircleCollider>()->SetOffset({4, 0});
    ts.Frame();
    ball->SetPosition({50, 51, 0});
    ball->SetRotation(90);
    ts.Frame();
    auto hits = ts->physics().RaycastAll({40, 55}, {1, 0}, 30);
    ASSERT_EQ(hits.size(), 1u) << "the ball turned to above its object";
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4);
}

TEST_F(ScenePhysicsTest, ShapesFollowTheTransformWithTheScaleRule) {
    SceneObject* o = ts->CreateObject("wall");
    auto* poly = o->AddComponent<PolylineCollider>();
    // Scale 319.29 turns the half length 0.5 into 159.645, while the edge radius stays 10. The
    // lower bound is therefore 159.645 - 10 = 149.645.
    poly->SetPoints({{-0.5f, 0}, {0.5f, 0}});
    poly->SetEdgeRadius(10);
    o->SetLocalScale(319.29f);
    o->SetPosition({0, 159.645f, 0});
    Bounds b = poly->GetBounds();
    EXPECT_NEAR(b.min().y, 149.645f, 1e-3) << "the edge radius does not scale";
    EXPECT_NEAR(b.max().x, 159.645f + 10, 1e-2);
    SceneObject* c = Ball("c", {0, 0, 0}, 0.5f, false);
    // The radius becomes 0.5 * 3 = 1.5. The width along x is checked because scaling that axis on
    // its own would give 2 instead of 3.
    c->SetLocalScale({2, 3, 1});
    EXPECT_NEAR(c->GetComponent<CircleCollider>()->GetBounds().size.x, 3, 1e-4)
        << "circles scale with the larger axis";
}

TEST_F(ScenePhysicsTest, CopiesOfTemplatesBringTheirColliders) {
    SceneObject* holder = ts->CreateObject("templates");
    holder->SetActive(false);
    SceneObject* tmpl = Ball("item", {0, 0, 0}, 0.5f, false, holder);
    EXPECT_TRUE(ts->physics().RaycastAll({-3, 0}, {1, 0}, 10).empty()) << "templates are inert";
    // With no parent the copy leaves the inactive holder and becomes solid. The template still
    // lies on the ray's path, so a single hit also proves that it stayed inert.
    SceneObject* copy = ts->Instantiate(*tmpl, nullptr, Vec3{1, 0, 0});
    auto hits = ts->physics().RaycastAll({-3, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object(), copy);
    ts->Destroy(copy);
    ts.Frame();
    EXPECT_TRUE(ts->physics().RaycastAll({-3, 0}, {1, 0}, 10).empty());
}

// The debug view draws the colliders in the order they came, whichever went in between.
TEST_F(ScenePhysicsTest, TheColliderListKeepsItsOrderAsCollidersGo) {
    std::vector<SceneObject*> balls;
    for (const char* n : {"a", "b", "c", "d", "e"})
        balls.push_back(Ball(n, {0, 0, 0}, 0.5f, false));
    auto names = [&] {
        std::vector<std::string> out;
        for (const Collider* c : ts->physics().Colliders()) out.push_back(c->object()->Name());
        return out;
    };
    // The first and a middle entry go. Filling the gaps with the last entry would bring e ahead of
    // b, which the comparison of names catches.
    ts->Destroy(balls[0]);
    ts->Destroy(balls[2]);
    ts.Frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "d", "e"}));
    EXPECT_EQ(ts->physics().ColliderCount(), 3u);
    Ball("f", {0, 0, 0}, 0.5f, false);
    // Here the object of e stays and just its collider goes, in the same frame in which f arrives
    // and b is destroyed.
    balls[4]->RemoveComponent(balls[4]->GetComponent<CircleCollider>());
    ts->Destroy(balls[1]);
    ts.Frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"d", "f"}));
    EXPECT_EQ(ts->physics().ColliderCount(), 2u);
}

}  // namespace
}  // namespace wm
