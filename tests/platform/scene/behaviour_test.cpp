#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "support/test_scene.hpp"

namespace wm {
namespace {

std::vector<std::string> gCalls;

class Probe : public Cloneable<Probe> {
  public:
    std::string tag = "p";
    Ref<SceneObject> target;
    Ref<Probe> peer;
    std::vector<Ref<SceneObject>> list;
    int updates = 0;
    void OnCreate() override { gCalls.push_back(tag + ":create"); }
    void OnEnable() override { gCalls.push_back(tag + ":enable"); }
    void OnStart() override { gCalls.push_back(tag + ":start"); }
    void OnUpdate() override { ++updates; }
    void OnDisable() override { gCalls.push_back(tag + ":disable"); }
    void OnDestroy() override { gCalls.push_back(tag + ":destroy"); }
};

class BehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override { gCalls.clear(); }
    test::TestScene ts;
};

class Counter : public Cloneable<Counter> {
  public:
    std::string tag;
    void OnUpdate() override { gCalls.push_back(tag); }
};

// Behaviours removed from anywhere in the list, some of them after others behind them have
// moved up, leave the rest updating in the order they were added, frame after frame.
TEST_F(BehaviourTest, RemovalsFromAnywhereKeepTheUpdateOrder) {
    std::vector<std::string> alive;
    std::map<std::string, SceneObject*> objects;
    auto add = [&](const std::string& tag) {
        SceneObject* o = ts->CreateObject(tag);
        o->AddComponent<Counter>()->tag = tag;
        objects[tag] = o;
        alive.push_back(tag);
    };
    auto remove = [&](const std::string& tag) {
        ts->Destroy(objects.at(tag));
        objects.erase(tag);
        alive.erase(std::find(alive.begin(), alive.end(), tag));
    };
    auto frame = [&] {
        gCalls.clear();
        ts.Frame();
        return gCalls;
    };
    for (char c = 'a'; c <= 'h'; ++c) add(std::string(1, c));
    frame();
    // One frame: the first, one in the middle, the last.
    for (const char* t : {"a", "d", "h"}) remove(t);
    frame();  // they still update in the frame that destroys them
    EXPECT_EQ(frame(), alive);
    // Later ones, each having moved up by the removals before; newcomers go last.
    add("i");
    remove("g");
    remove("b");
    frame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"c", "e", "f", "i"}));
    remove("i");
    remove("c");
    add("j");
    frame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"e", "f", "j"}));
    EXPECT_EQ(frame(), alive);
}

TEST_F(BehaviourTest, LifecycleOrder) {
    SceneObject* o = ts->CreateObject("o");
    Probe* p = o->AddComponent<Probe>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:create", "p:enable"}));
    ts.Frames(2);
    EXPECT_EQ(gCalls.back(), "p:start");
    EXPECT_EQ(p->updates, 2);
    o->SetActive(false);
    ts.Frame();
    EXPECT_EQ(p->updates, 2) << "inactive objects get no per-frame calls";
    EXPECT_EQ(gCalls.back(), "p:disable");
    o->SetActive(true);
    EXPECT_EQ(gCalls.back(), "p:enable");
    p->SetEnabled(false);
    EXPECT_EQ(gCalls.back(), "p:disable");
    ts->Destroy(o);
    ts.Frame();
    EXPECT_EQ(gCalls.back(), "p:destroy");
}

TEST_F(BehaviourTest, CreationWaitsForActivation) {
    SceneObject* holder = ts->CreateObject("holder");
    holder->SetActive(false);
    SceneObject* o = ts->CreateObject("o", holder);
    o->AddComponent<Probe>();
    EXPECT_TRUE(gCalls.empty());
    o->SetParent(nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p:create", "p:enable"}));
}

TEST_F(BehaviourTest, CopiesMapReferencesIntoTheCopy) {
    SceneObject* templates = ts->CreateObject("templates");
    templates->SetActive(false);
    SceneObject* outside = ts->CreateObject("outside");
    SceneObject* root = ts->CreateObject("worm", templates);
    SceneObject* head = ts->CreateObject("head", root);
    SceneObject* eye = ts->CreateObject("eye", head);
    eye->SetTag("Eye");
    eye->SetLocalPosition({0.1f, 0.2f, 0});
    auto* a = root->AddComponent<Probe>();
    auto* b = head->AddComponent<Probe>();
    a->tag = "a";
    b->tag = "b";
    a->target = eye;
    a->peer = b;  // refers to a component copied after it
    b->peer = a;
    a->list = {head, outside};
    b->target = outside;
    EXPECT_TRUE(gCalls.empty());

    SceneObject* copy = ts->Instantiate(*root, nullptr, Vec3{5, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    auto* ca = copy->GetComponent<Probe>();
    auto* cb = copy->GetChild(0)->GetComponent<Probe>();
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->target.get(), copy->GetChild(0)->GetChild(0));
    EXPECT_EQ(ca->target->Tag(), "Eye");
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(cb->peer.get(), ca);
    EXPECT_EQ(ca->list[0].get(), copy->GetChild(0));
    EXPECT_EQ(ca->list[1].get(), outside) << "references out of the tree stay";
    EXPECT_EQ(cb->target.get(), outside);
    EXPECT_EQ(a->target.get(), eye) << "the template is untouched";
    EXPECT_NEAR(copy->GetChild(0)->GetChild(0)->Position().x, 5.1f, 1e-5);
    // Created and enabled calls run once the whole copy exists, parent first.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
}

// A template put together in any order (a part made first and moved under its parent later,
// components added from the leaf up): every reference into it still finds its counterpart.
TEST_F(BehaviourTest, TemplatesMadeInAnyOrderAreCopiedWhole) {
    SceneObject* templates = ts->CreateObject("templates");
    templates->SetActive(false);
    SceneObject* tail = ts->CreateObject("tail", templates);
    SceneObject* root = ts->CreateObject("root", templates);
    SceneObject* head = ts->CreateObject("head", root);
    tail->SetParent(head);
    auto* onTail = tail->AddComponent<Probe>();
    auto* onHead = head->AddComponent<Probe>();
    auto* onRoot = root->AddComponent<Probe>();
    onTail->target = root;
    onTail->peer = onRoot;
    onHead->target = tail;
    onHead->peer = onTail;
    onRoot->target = head;
    onRoot->peer = onHead;
    onRoot->list = {tail, root, head};

    SceneObject* copy = ts->Instantiate(*root);
    ASSERT_TRUE(copy);
    SceneObject* copyHead = copy->GetChild(0);
    SceneObject* copyTail = copyHead->GetChild(0);
    auto* r = copy->GetComponent<Probe>();
    auto* h = copyHead->GetComponent<Probe>();
    auto* t = copyTail->GetComponent<Probe>();
    ASSERT_TRUE(r && h && t);
    EXPECT_EQ(t->target.get(), copy);
    EXPECT_EQ(t->peer.get(), r);
    EXPECT_EQ(h->target.get(), copyTail);
    EXPECT_EQ(h->peer.get(), t);
    EXPECT_EQ(r->target.get(), copyHead);
    EXPECT_EQ(r->peer.get(), h);
    EXPECT_EQ(r->list, (std::vector<Ref<SceneObject>>{copyTail, copy, copyHead}));
}

// A component whose copy makes and drops copies of its references on the way: temporaries,
// a list that grows (its elements move) and a reference set and cleared again. Only the copies
// that the finished component holds are pointed into the copy.
class Churn : public Cloneable<Churn> {
  public:
    Churn() = default;
    Churn(const Churn& o) : Cloneable(o), kept(o.kept), list(o.list) {
        std::vector<Ref<SceneObject>> scratch;
        for (int i = 0; i < 40; ++i) scratch.push_back(o.kept);
        Ref<SceneObject> passing = o.kept;
        passing = nullptr;
        for (int i = 0; i < 40; ++i) list.push_back(o.kept);
        later = o.kept;
    }
    Ref<SceneObject> kept;
    std::vector<Ref<SceneObject>> list;
    Ref<SceneObject> later;
};

TEST_F(BehaviourTest, CopiesThatComeAndGoWhileCopyingLeaveOnlyTheKeptOnesMapped) {
    SceneObject* templates = ts->CreateObject("templates");
    templates->SetActive(false);
    SceneObject* root = ts->CreateObject("root", templates);
    SceneObject* kid = ts->CreateObject("kid", root);
    auto* churn = root->AddComponent<Churn>();
    churn->kept = kid;
    churn->list = {kid, root};
    for (int n = 0; n < 3; ++n) {
        SceneObject* copy = ts->Instantiate(*root);
        ASSERT_TRUE(copy);
        auto* c = copy->GetComponent<Churn>();
        EXPECT_EQ(c->kept.get(), copy->GetChild(0));
        EXPECT_EQ(c->later.get(), copy->GetChild(0)) << "assigned in the copy, mapped as well";
        ASSERT_EQ(c->list.size(), 42u);
        EXPECT_EQ(c->list[1].get(), copy);
        for (size_t i : {size_t(0), size_t(2), size_t(41)})
            EXPECT_EQ(c->list[i].get(), copy->GetChild(0)) << i;
    }
    EXPECT_EQ(churn->kept.get(), kid);
    EXPECT_EQ(churn->list.size(), 2u);
    EXPECT_EQ(churn->list[0].get(), kid);
    // After the copy, copying a reference is plain again.
    Ref<SceneObject> plain = churn->kept;
    EXPECT_EQ(plain.get(), kid);
}

// Behaviours of a family of classes: a racer is a mover; a lazy mover keeps its base's copy,
// so that its copies are plain movers.
class Mover : public Cloneable<Mover> {
  public:
    std::string tag;
};
class Racer : public Cloneable<Racer, Mover> {};
class LazyMover : public Mover {};

// Copies join the scene's lists by class as they come, in the order they are made, under
// every class they are and no other; the lists asked about before the copy and the ones made
// after it agree.
TEST_F(BehaviourTest, CopiesAreFoundUnderEveryClassTheyAre) {
    SceneObject* templates = ts->CreateObject("templates");
    templates->SetActive(false);
    SceneObject* root = ts->CreateObject("root", templates);
    SceneObject* kid = ts->CreateObject("kid", root);
    root->AddComponent<Mover>()->tag = "mover";
    kid->AddComponent<Racer>()->tag = "racer";
    kid->AddComponent<LazyMover>()->tag = "lazy";
    auto tags = [&](auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        std::vector<T*> found;
        ts->FindAll(found);
        std::vector<std::string> out;
        for (T* t : found) out.push_back(t->tag + (dynamic_cast<LazyMover*>(t) ? "*" : ""));
        return out;
    };
    // The lists of movers and racers are made now; the plain behaviours' after the copies.
    EXPECT_TRUE(tags(static_cast<Mover*>(nullptr)).empty());
    EXPECT_TRUE(tags(static_cast<Racer*>(nullptr)).empty());
    EXPECT_TRUE(tags(static_cast<LazyMover*>(nullptr)).empty());
    for (int n = 0; n < 2; ++n) ASSERT_TRUE(ts->Instantiate(*root));
    const std::vector<std::string> movers{"mover", "racer", "lazy", "mover", "racer", "lazy"};
    EXPECT_EQ(tags(static_cast<Mover*>(nullptr)), movers) << "the lazy one's copies are movers";
    EXPECT_EQ(tags(static_cast<Racer*>(nullptr)), (std::vector<std::string>{"racer", "racer"}));
    EXPECT_TRUE(tags(static_cast<LazyMover*>(nullptr)).empty());
    std::vector<Behaviour*> all;
    ts->FindAll(all);
    EXPECT_EQ(all.size(), 6u);
    // The template's own, found with the inactive ones, come first.
    std::vector<Mover*> everyMover;
    ts->FindAll(everyMover, true);
    ASSERT_EQ(everyMover.size(), 9u);
    EXPECT_NE(dynamic_cast<LazyMover*>(everyMover[2]), nullptr);
}

// Copies made one after another, with earlier ones gone in between: what one copy noted of
// its references is never looked at again by the next (the sanitizer build sees any read of a
// reference that went with its copy).
TEST_F(BehaviourTest, CopiesAfterEarlierCopiesWentAreWhole) {
    SceneObject* templates = ts->CreateObject("templates");
    templates->SetActive(false);
    SceneObject* root = ts->CreateObject("root", templates);
    SceneObject* kid = ts->CreateObject("kid", root);
    auto* probe = root->AddComponent<Probe>();
    probe->target = kid;
    probe->list = {kid, root, kid};
    for (int n = 0; n < 4; ++n) {
        SceneObject* copy = ts->Instantiate(*root);
        ASSERT_TRUE(copy);
        auto* c = copy->GetComponent<Probe>();
        EXPECT_EQ(c->target.get(), copy->GetChild(0)) << "copy " << n;
        EXPECT_EQ(c->list,
                  (std::vector<Ref<SceneObject>>{copy->GetChild(0), copy, copy->GetChild(0)}));
        if (n % 2 == 0) ts->Destroy(copy);
        ts.Frame();
    }
    EXPECT_EQ(probe->target.get(), kid);
}

TEST_F(BehaviourTest, DestroyedBehavioursStopAndRefsClear) {
    SceneObject* o = ts->CreateObject("o");
    auto* p = o->AddComponent<Probe>();
    Ref<Probe> rp = p;
    ts.Frame();
    ts->Destroy(o);
    ts->Destroy(o);  // twice is harmless
    EXPECT_TRUE(rp);
    ts.Frame();
    EXPECT_FALSE(rp);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "p:destroy"), 1);
}

TEST_F(BehaviourTest, FindsBehavioursOnObjectsDescendantsAndScene) {
    SceneObject* root = ts->CreateObject("root");
    SceneObject* kid = ts->CreateObject("kid", root);
    SceneObject* off = ts->CreateObject("off", root);
    off->SetActive(false);
    auto* k = kid->AddComponent<Probe>();
    off->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), k);
    std::vector<Probe*> all;
    ts->FindAll(all);
    EXPECT_EQ(all.size(), 1u);
    all.clear();
    ts->FindAll(all, true);
    EXPECT_EQ(all.size(), 2u);
    std::vector<Probe*> below;
    root->GetComponentsInChildren(below, true);
    EXPECT_EQ(below.size(), 2u);
}

TEST_F(BehaviourTest, RemovedComponentGoesAtTheEndOfTheFrame) {
    SceneObject* o = ts->CreateObject("o");
    auto* p = o->AddComponent<Probe>();
    Ref<Probe> rp = p;
    o->RemoveComponent(p);
    EXPECT_TRUE(rp);
    ts.Frame();
    EXPECT_FALSE(rp);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
}

TEST_F(BehaviourTest, StateHashRepeatsAndNoticesChange) {
    auto build = [](test::TestScene& s) {
        SceneObject* a = s->CreateObject("a");
        s->CreateObject("b", a)->SetLocalPosition({1, 2, 0});
        return a;
    };
    test::TestScene other;
    SceneObject* a1 = build(ts);
    build(other);
    EXPECT_EQ(ts->StateHash(), other->StateHash());
    a1->SetLocalRotation(1);
    EXPECT_NE(ts->StateHash(), other->StateHash());
}

}  // namespace
}  // namespace wm
