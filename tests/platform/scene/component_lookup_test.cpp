// Look-ups by class: GetComponent(s)<T> and FindAll<T> find every component that is a T
// (the class itself, classes derived from it, interfaces through a cast), at the right
// address, and FindAll keeps registration order while behaviours come and go.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_scene.hpp"

namespace wm {
namespace {

class Base : public Cloneable<Base> {};
class Derived : public Cloneable<Derived, Base> {};
class Other : public Cloneable<Other> {};
class Plain : public Cloneable<Plain, Component> {};  // a component that is no behaviour

// An interface first, so that the component part of Loud does not start at its address.
class Noisy {
  public:
    virtual ~Noisy() = default;
    virtual int Volume() const = 0;
};
class Loud : public Noisy, public Cloneable<Loud> {
  public:
    int Volume() const override { return 11; }
};

TEST(ComponentLookup, FindsTheClassItsDescendantsAndInterfacesAtTheirAddresses) {
    test::TestScene ts;
    SceneObject* o = ts->CreateObject("o");
    Other* other = o->AddComponent<Other>();
    Loud* loud = o->AddComponent<Loud>();
    Derived* derived = o->AddComponent<Derived>();
    Base* base = o->AddComponent<Base>();
    Plain* plain = o->AddComponent<Plain>();

    EXPECT_EQ(o->GetComponent<Base>(), static_cast<Base*>(derived)) << "the first that is one";
    EXPECT_EQ(o->GetComponent<Derived>(), derived);
    EXPECT_EQ(o->GetComponent<Other>(), other);
    EXPECT_EQ(o->GetComponent<Loud>(), loud);
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    EXPECT_EQ(o->GetComponent<Behaviour>(), static_cast<Behaviour*>(other));
    ASSERT_EQ(o->GetComponent<Noisy>(), static_cast<Noisy*>(loud));
    EXPECT_EQ(o->GetComponent<Noisy>()->Volume(), 11);

    std::vector<Base*> bases;
    o->GetComponents(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{derived, base}));
    std::vector<Behaviour*> behaviours;
    o->GetComponents(behaviours);
    EXPECT_EQ(behaviours, (std::vector<Behaviour*>{other, loud, derived, base}));

    SceneObject* empty = ts->CreateObject("empty");
    empty->AddComponent<Base>();
    EXPECT_EQ(empty->GetComponent<Derived>(), nullptr) << "a base is not its derived class";
    EXPECT_EQ(empty->GetComponent<Loud>(), nullptr);
    EXPECT_EQ(empty->GetComponent<Noisy>(), nullptr);

    std::vector<Loud*> louds;
    ts->FindAll(louds);
    EXPECT_EQ(louds, (std::vector<Loud*>{loud}));
}

TEST(ComponentLookup, FindAllKeepsRegistrationOrderAsBehavioursComeAndGo) {
    test::TestScene ts;
    SceneObject* a = ts->CreateObject("a");
    SceneObject* b = ts->CreateObject("b");
    Base* b1 = a->AddComponent<Base>();
    Derived* d1 = b->AddComponent<Derived>();
    a->AddComponent<Other>();
    auto found = [&](bool includeInactive = false) {
        std::vector<Base*> all;
        ts->FindAll(all, includeInactive);
        return all;
    };
    EXPECT_EQ(found(), (std::vector<Base*>{b1, d1}));

    // Added after the first look-up: at the end, in the order they came.
    Derived* d2 = a->AddComponent<Derived>();
    SceneObject* copy = ts->Instantiate(*b);
    Derived* d3 = copy->GetComponent<Derived>();
    ASSERT_NE(d3, d1);
    Base* b2 = b->AddComponent<Base>();
    EXPECT_EQ(found(), (std::vector<Base*>{b1, d1, d2, d3, b2}));

    // Removed: gone at the end of the frame, the rest keep their order.
    a->RemoveComponent(d2);
    EXPECT_EQ(found().size(), 5u) << "removal waits for the end of the frame";
    ts.Frame();
    EXPECT_EQ(found(), (std::vector<Base*>{b1, d1, d3, b2}));
    b->SetActive(false);
    EXPECT_EQ(found(), (std::vector<Base*>{b1, d3}));
    EXPECT_EQ(found(true), (std::vector<Base*>{b1, d1, d3, b2}));
    ts->Destroy(b);
    ts.Frame();
    EXPECT_EQ(found(true), (std::vector<Base*>{b1, d3}));

    // A class first asked about now sees the same order as the one kept all along.
    std::vector<Derived*> derived;
    ts->FindAll(derived, true);
    EXPECT_EQ(derived, (std::vector<Derived*>{d3}));
    Derived* d4 = a->AddComponent<Derived>();
    derived.clear();
    ts->FindAll(derived);
    EXPECT_EQ(derived, (std::vector<Derived*>{d3, d4}));
    EXPECT_EQ(found(), (std::vector<Base*>{b1, d3, d4}));
}

// Two scenes' look-ups of one class see only their own behaviours, before and after one
// of them loses its behaviour.
TEST(ComponentLookup, EachSceneKeepsItsOwnLists) {
    test::TestScene one, two;
    Base* first = one->CreateObject("x")->AddComponent<Base>();
    Base* second = two->CreateObject("y")->AddComponent<Derived>();
    std::vector<Base*> inOne, inTwo;
    one->FindAll(inOne);
    two->FindAll(inTwo);
    EXPECT_EQ(inOne, (std::vector<Base*>{first}));
    EXPECT_EQ(inTwo, (std::vector<Base*>{second}));
    two->Destroy(second->object());
    two.Frame();
    inOne.clear();
    inTwo.clear();
    one->FindAll(inOne);
    two->FindAll(inTwo);
    EXPECT_EQ(inOne, (std::vector<Base*>{first}));
    EXPECT_TRUE(inTwo.empty());
}

}  // namespace
}  // namespace wm
