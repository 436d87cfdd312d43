#include <gtest/gtest.h>

#include <string>

#include "platform/math/det_math.hpp"
#include "platform/math/scalar.hpp"
#include "platform/scene/scene.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SceneObject, HandlesBecomeNoneOnlyAtTheEndOfTheFrame) {
    test::TestScene ts;
    SceneObject* a = ts->CreateObject("a");
    SceneObject* child = ts->CreateObject("child", a);
    Ref<SceneObject> ra = a, rc = child;
    ts->Destroy(a);
    EXPECT_TRUE(ra) << "destruction waits for the end of the frame";
    EXPECT_EQ(ra->Name(), "a");
    ts.Frame();
    EXPECT_FALSE(ra);
    EXPECT_TRUE(ra == nullptr);
    EXPECT_TRUE(rc == nullptr) << "children go with their parent";
    // A new object reusing the freed slot is not mistaken for the old one.
    SceneObject* b = ts->CreateObject("b");
    EXPECT_TRUE(ra == nullptr);
    EXPECT_FALSE(ra == Ref<SceneObject>(b));
    EXPECT_EQ(ts->ObjectCount(), 1u);
}

TEST(SceneObject, ActivationInHierarchy) {
    test::TestScene ts;
    SceneObject* root = ts->CreateObject("root");
    SceneObject* mid = ts->CreateObject("mid", root);
    SceneObject* leaf = ts->CreateObject("leaf", mid);
    mid->SetActive(false);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_FALSE(mid->ActiveInHierarchy());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(leaf->ActiveSelf());
    // Moving under an active parent activates; under an inactive one deactivates.
    leaf->SetParent(root);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    leaf->SetParent(mid);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST(SceneObject, ChildOrderAndSiblingIndex) {
    test::TestScene ts;
    SceneObject* p = ts->CreateObject("p");
    SceneObject* a = ts->CreateObject("a", p);
    SceneObject* b = ts->CreateObject("b", p);
    SceneObject* c = ts->CreateObject("c", p);
    ASSERT_EQ(p->ChildCount(), 3);
    EXPECT_EQ(p->GetChild(1), b);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    c->SetAsLastSibling();
    EXPECT_EQ(c->SiblingIndex(), 2);
    a->SetSiblingIndex(99);  // clamps to the end
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(b->SiblingIndex(), 0);
    b->SetParent(nullptr);
    EXPECT_EQ(p->ChildCount(), 2);
    EXPECT_EQ(b->Parent(), nullptr);
}

// An object's place is looked for from where it stood last: every change of the list (a
// sibling gone before it, one moved to the front or away, copies and new objects joining, the
// object itself moved to another parent) must still give the place it holds now.
TEST(SceneObject, SiblingIndexFollowsEveryChangeOfTheList) {
    test::TestScene ts;
    SceneObject* p = ts->CreateObject("p");
    SceneObject* q = ts->CreateObject("q");
    for (int i = 0; i < 12; ++i) ts->CreateObject("c" + std::to_string(i), p);
    auto expectPlaces = [&](const char* step) {
        for (SceneObject* parent : {p, q})
            for (int i = 0; i < parent->ChildCount(); ++i)
                EXPECT_EQ(parent->GetChild(i)->SiblingIndex(), i) << step << ", child " << i;
        for (int i = 0; i < p->ChildCount(); ++i)
            EXPECT_EQ(p->GetChild(i)->SiblingIndex(), i) << step << ", asked again";
    };
    expectPlaces("made");
    ts->Destroy(p->GetChild(0));
    ts->Destroy(p->GetChild(3));
    ts->Destroy(p->GetChild(4));
    ts.Frame();
    expectPlaces("three gone");
    p->GetChild(p->ChildCount() - 1)->SetAsFirstSibling();
    expectPlaces("the last moved first");
    p->GetChild(2)->SetAsLastSibling();
    expectPlaces("one moved last");
    ts->Instantiate(*p->GetChild(1), p);
    ts->CreateObject("late", p);
    expectPlaces("a copy and a new one joined");
    SceneObject* moved = p->GetChild(5);
    moved->SetParent(q);
    ts->CreateObject("q0", q);
    EXPECT_EQ(moved->SiblingIndex(), 0);
    moved->SetParent(p);
    EXPECT_EQ(moved->SiblingIndex(), p->ChildCount() - 1);
    expectPlaces("one moved away and back");
    EXPECT_EQ(ts->CreateObject("root")->SiblingIndex(), 2) << "the scene's roots: p, q, root";
}

TEST(SceneObject, ParentRelativeTransforms) {
    test::TestScene ts;
    SceneObject* p = ts->CreateObject("p");
    p->SetPosition({10, 5, 1});
    p->SetRotation(90);
    p->SetLocalScale({2, 2, 1});
    SceneObject* c = ts->CreateObject("c", p);
    c->SetLocalPosition({1, 0, 0});
    ExpectNear(c->Position(), {10, 7, 1});
    EXPECT_NEAR(c->Rotation(), 90, 1e-4);
    ExpectNear(c->LossyScale(), {2, 2, 1});
    ExpectNear(c->Up(), {-1, 0, 0});
    ExpectNear(c->Right(), {0, 1, 0});
    // World placement under the rotated, scaled parent.
    c->SetPosition({8, 5, 1});
    ExpectNear(c->LocalPosition(), {0, 1, 0});
    // Moving the parent moves the child.
    p->SetPosition({0, 0, 0});
    ExpectNear(c->Position(), {-2, 0, 0});
    // Reparenting keeps the world placement by default.
    c->SetParent(nullptr);
    ExpectNear(c->Position(), {-2, 0, 0});
    EXPECT_NEAR(c->Rotation(), 90, 1e-4);
    ExpectNear(c->LocalScale(), {2, 2, 1});
    ExpectNear(c->InverseTransformPoint(c->TransformPoint({0.5f, -1, 0})), {0.5f, -1, 0});
}

TEST(SceneObject, SettingUpTurnsTheObject) {
    test::TestScene ts;
    SceneObject* o = ts->CreateObject("o");
    struct Case {
        Vec3 dir;
        float angle;
    } cases[] = {{{0, 1, 0}, 0}, {{-1, 0, 0}, 90}, {{1, 0, 0}, -90}, {{0, -3, 0}, 180}};
    for (const auto& k : cases) {
        o->SetUp(k.dir);
        ExpectNear(o->Up(), k.dir.Normalized());
        EXPECT_NEAR(std::cos((o->Rotation() - k.angle) * kDeg2Rad), 1.0f, 1e-5);
    }
    float before = o->Rotation();
    o->SetUp({0, 0, 0});
    EXPECT_EQ(o->Rotation(), before) << "a zero direction keeps the rotation";
}

// The angle of a turn set up is the one of that moment, however late it is first read:
// whatever happens to the object or its parent in between.
TEST(SceneObject, ATurnSetUpKeepsTheAngleOfItsMoment) {
    const Vec3 dir{-0.6f, 0.8f, 0};
    const float parentTurn = 30;
    const float atSetUp = Atan2Deg(0.6f, 0.8f) - parentTurn;  // relative to the parent then
    struct Case {
        const char* what;
        void (*after)(SceneObject& o, SceneObject& parent, SceneObject& other);
        float local;
    } cases[] = {
        {"the parent turns on",
         [](SceneObject&, SceneObject& p, SceneObject&) { p.SetLocalRotation(75); }, atSetUp},
        {"a local rotation set later wins",
         [](SceneObject& o, SceneObject&, SceneObject&) { o.SetLocalRotation(12.5f); }, 12.5f},
        {"a world rotation set later wins",
         [](SceneObject& o, SceneObject&, SceneObject&) { o.SetRotation(40); }, 10},
        {"moved to another parent as it stands locally",
         [](SceneObject& o, SceneObject&, SceneObject& other) { o.SetParent(&other, false); },
         atSetUp},
        {"moved to another parent where it stands in the world",
         [](SceneObject& o, SceneObject&, SceneObject& other) { o.SetParent(&other); },
         atSetUp + parentTurn - 5},
    };
    for (const auto& k : cases) {
        test::TestScene ts;
        SceneObject* parent = ts->CreateObject("parent");
        SceneObject* other = ts->CreateObject("other");
        parent->SetLocalRotation(parentTurn);
        other->SetLocalRotation(5);
        SceneObject* o = ts->CreateObject("o", parent);
        o->SetUp(dir);
        k.after(*o, *parent, *other);
        EXPECT_EQ(o->LocalRotation(), k.local) << k.what;
    }

    // A copy made before the angle was read carries it too, and so does the state taken.
    test::TestScene ts;
    SceneObject* parent = ts->CreateObject("parent");
    parent->SetLocalRotation(parentTurn);
    SceneObject* o = ts->CreateObject("o", parent);
    o->SetUp(dir);
    SceneObject* copy = ts->Instantiate(*o, parent);
    EXPECT_EQ(copy->LocalRotation(), atSetUp);
    copy->SetUp(dir);
    const uint64_t turned = ts->StateHash();
    copy->SetLocalRotation(atSetUp);
    EXPECT_EQ(ts->StateHash(), turned);
}

// A position given in the world under a parent is made local against the parent as it stood
// then, however late it is first read: the same bits as a position read at once, whatever the
// parent, its own parent or the object does in between.
TEST(SceneObject, APositionGivenUnderAParentKeepsThePlaceOfItsMoment) {
    using Step =
        void (*)(SceneObject & o, SceneObject & parent, SceneObject & top, SceneObject & other);
    struct Case {
        const char* what;
        Step after;
    } cases[] = {
        {"the parent moves, turns and grows",
         [](SceneObject&, SceneObject& p, SceneObject&, SceneObject&) {
             p.SetLocalPosition({-4, 9, 0});
             p.SetLocalRotation(-70);
             p.SetLocalScale({0.5f, 3, 1});
         }},
        {"the parent moves and is read first",
         [](SceneObject&, SceneObject& p, SceneObject&, SceneObject&) {
             p.SetLocalPosition({-4, 9, 0});
             (void)p.Position();
         }},
        {"the parent's parent turns",
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) { t.SetLocalRotation(33); }},
        {"placed again after the parent moved",
         [](SceneObject& o, SceneObject& p, SceneObject&, SceneObject&) {
             p.SetPosition({7, 7, 0});
             o.SetPosition({-1.25f, 6.5f, 0.5f});
             p.SetLocalRotation(12);
         }},
        {"its world place read while the parent waits to be worked out",
         [](SceneObject& o, SceneObject& p, SceneObject&, SceneObject&) {
             p.SetLocalRotation(80);
             (void)o.Position();
         }},
        {"moved to another parent as it stands locally",
         [](SceneObject& o, SceneObject& p, SceneObject&, SceneObject& other) {
             o.SetParent(&other, false);
             p.SetLocalScale({2, 2, 2});
         }},
        {"moved to another parent where it stands in the world",
         [](SceneObject& o, SceneObject& p, SceneObject&, SceneObject& other) {
             o.SetParent(&other);
             p.SetLocalPosition({100, 0, 0});
         }},
        {"a local position set later wins",
         [](SceneObject& o, SceneObject& p, SceneObject&, SceneObject&) {
             o.SetLocalPosition({0.1f, 0.2f, 0.3f});
             p.SetLocalRotation(5);
         }},
    };
    // The same steps on two copies of one hierarchy: one reads its position at once, the other
    // only at the end.
    for (const auto& k : cases) {
        test::TestScene ts;
        SceneObject* at[2] = {};
        SceneObject* parents[2] = {};
        for (int i = 0; i < 2; ++i) {
            SceneObject* top = ts->CreateObject("top");
            top->SetLocalPosition({1, -2, 0});
            top->SetLocalRotation(-15);
            SceneObject* parent = ts->CreateObject("parent", top);
            parent->SetLocalPosition({3.5f, 1, 0});
            parent->SetLocalRotation(40);
            parent->SetLocalScale({1.5f, 0.75f, 1});
            SceneObject* other = ts->CreateObject("other");
            other->SetLocalRotation(-100);
            other->SetLocalScale({3, 3, 3});
            SceneObject* o = ts->CreateObject("o", parent);
            o->SetPosition({2.3f, -0.7f, 0.25f});
            if (i == 0) (void)o->LocalPosition();
            k.after(*o, *parent, *top, *other);
            at[i] = o;
            parents[i] = parent;
        }
        EXPECT_EQ(at[1]->LocalPosition(), at[0]->LocalPosition()) << k.what;
        EXPECT_EQ(at[1]->Position(), at[0]->Position()) << k.what;
        EXPECT_EQ(parents[1]->Position(), parents[0]->Position()) << k.what;
    }

    // A copy made before the position was read carries it too.
    test::TestScene ts;
    SceneObject* parent = ts->CreateObject("parent");
    parent->SetLocalRotation(90);
    SceneObject* o = ts->CreateObject("o", parent);
    o->SetPosition({0, 3, 0});
    SceneObject* copy = ts->Instantiate(*o, parent);
    parent->SetLocalRotation(0);
    EXPECT_EQ(copy->LocalPosition(), o->LocalPosition());
    ExpectNear(o->LocalPosition(), {3, 0, 0});
}

TEST(SceneObject, TransformVersionFollowsAncestors) {
    test::TestScene ts;
    SceneObject* p = ts->CreateObject("p");
    SceneObject* c = ts->CreateObject("c", p);
    (void)c->Position();
    uint32_t v = c->TransformVersion();
    p->SetLocalRotation(10);
    EXPECT_NE(c->TransformVersion(), v);
}

}  // namespace
}  // namespace wm
