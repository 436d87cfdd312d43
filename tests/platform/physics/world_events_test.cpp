/*
 * Steps small worlds and checks which pairs of proxies are reported, and whether as Enter, Stay or
 * Exit. A pair qualifies when both proxies are enabled and overlap, at least one is a trigger, at
 * least one has a body, the bodies differ and the layers may collide. The tests change proxies or
 * layer rules between steps; a step then compares the pairs that qualify now with those of the
 * step before, so a change undone in between goes unnoticed. Removing a proxy is the exception:
 * its pairs are dropped with no Exit. The fixture keeps one event list, which the next step
 * overwrites.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics_world.hpp"

namespace wm::physics {
namespace {

class PhysicsEvents : public ::testing::Test {
  protected:
    World world{{-50, -50}, {50, 50}, 2};
    std::vector<ContactEvent> events;
    // Keys as colliders' handles make them: scene and generation above the low 32 bits.
    uint64_t userA = 0x0001000500000007ull, userB = 0x0001000600000007ull;

    ProxyId AddCircle(Vec2 at, float r, bool trigger, uint32_t body, uint64_t user, int layer = 0) {
        ProxyDesc d;
        d.shape = MakeCircle(at, r);
        d.isTrigger = trigger;
        d.body = body;
        d.user = user;
        d.layer = layer;
        return world.Add(d);
    }
    // The result refers to the fixture's own list, so it has to be read before the next step.
    const std::vector<ContactEvent>& Step() {
        world.Step(events);
        return events;
    }
    // The phases of this step's events, in order.
    std::vector<ContactPhase> StepPhases() {
        Step();
        std::vector<ContactPhase> out;
        for (const ContactEvent& e : events) out.push_back(e.phase);
        return out;
    }
};

using P = ContactPhase;
using Phases = std::vector<ContactPhase>;

TEST_F(PhysicsEvents, EnterOnceThenStayThenExitOnce) {
    ProxyId food = AddCircle({0, 0}, 0.5f, false, 0, userA);
    ProxyId head = AddCircle({10, 0}, 0.3f, true, 7, userB);
    EXPECT_EQ(StepPhases(), Phases{});
    world.SetShape(head, MakeCircle({0.8f, 0}, 0.3f));  // touching counts
    ASSERT_EQ(StepPhases(), Phases{P::Enter});
    // This refers into the event list, so the checks on it come before the next step refills that
    // list.
    const ContactEvent& e = events[0];
    EXPECT_EQ(e.a, std::min(food, head));
    EXPECT_EQ(e.b, std::max(food, head));
    EXPECT_EQ(e.userA, e.a == food ? userA : userB);
    EXPECT_EQ(e.userB, e.b == food ? userA : userB);
    EXPECT_EQ(StepPhases(), Phases{P::Stay});
    world.SetShape(head, MakeCircle({0.2f, 0.1f}, 0.3f));
    EXPECT_EQ(StepPhases(), Phases{P::Stay});
    // The radii add up to 0.8: a centre distance of exactly 0.8 was still a contact, 0.81 is not.
    world.SetShape(head, MakeCircle({0.81f, 0}, 0.3f));
    EXPECT_EQ(StepPhases(), Phases{P::Exit});
    EXPECT_EQ(StepPhases(), Phases{});
}

TEST_F(PhysicsEvents, DisablingExitsAndEnablingEntersAgain) {
    AddCircle({0, 0}, 0.5f, false, 0, userA);
    ProxyId head = AddCircle({0, 0}, 0.3f, true, 1, userB);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    world.SetEnabled(head, false);
    // The shapes still overlap and the proxy still exists, so the end of the pair is reported,
    // unlike after a removal.
    EXPECT_EQ(StepPhases(), Phases{P::Exit});
    EXPECT_EQ(StepPhases(), Phases{});
    world.SetEnabled(head, true);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    // Off and on again between two steps: the pair never stopped qualifying.
    world.SetEnabled(head, false);
    world.SetEnabled(head, true);
    EXPECT_EQ(StepPhases(), Phases{P::Stay});
}

TEST_F(PhysicsEvents, RemoveForgetsPairsWithoutExit) {
    ProxyId food = AddCircle({0, 0}, 0.5f, false, 0, userA);
    ProxyId head = AddCircle({0, 0}, 0.3f, true, 1, userB);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    world.Remove(food);
    EXPECT_FALSE(world.Contains(food));
    EXPECT_EQ(StepPhases(), Phases{});
    // A new proxy in the freed place is a new pair, never a Stay of the old one.
    world.Remove(head);
    // The two come back in the opposite order with their old keys and shapes. Fresh ids are what
    // keeps the new pair from being taken for the old one.
    ProxyId head2 = AddCircle({0, 0}, 0.3f, true, 1, userB);
    ProxyId food2 = AddCircle({0, 0}, 0.5f, false, 0, userA);
    EXPECT_NE(head2, head);
    EXPECT_NE(food2, food);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    world.Remove(head2);
    world.Remove(head2);  // unknown ids are ignored
    world.Remove(0);
    EXPECT_EQ(StepPhases(), Phases{});
    EXPECT_EQ(world.ProxyCount(), 1u);
}

struct RuleCase {
    const char* name;
    bool triggerA;
    uint32_t bodyA;
    bool triggerB;
    uint32_t bodyB;
    int layerA, layerB;
    bool blockLayers;  // SetLayerCollision(layerA, layerB, false)
    bool pairs;
};

TEST_F(PhysicsEvents, PairRules) {
    const RuleCase cases[] = {
        {"trigger with body vs static", true, 1, false, 0, 0, 0, false, true},
        {"static trigger vs bodied solid", true, 0, false, 1, 0, 0, false, true},
        {"two bodied triggers", true, 1, true, 2, 0, 0, false, true},
        {"no trigger", false, 1, false, 2, 0, 0, false, false},
        {"no body", true, 0, true, 0, 0, 0, false, false},
        {"same body", true, 3, false, 3, 0, 0, false, false},
        {"layers blocked", true, 1, false, 0, 4, 9, true, false},
        {"same layer blocked", true, 1, false, 0, 5, 5, true, false},
        {"layers allowed", true, 1, false, 0, 4, 9, false, true},
    };
    for (const RuleCase& c : cases) {
        // A world of its own for each row keeps blocked layers and remembered pairs from reaching
        // the next case.
        World w({-10, -10}, {10, 10}, 1);
        if (c.blockLayers) w.SetLayerCollision(c.layerA, c.layerB, false);
        ProxyDesc a, b;
        a.shape = MakeCircle({0, 0}, 1);
        // Turned by 30 degrees, the box comes to about 0.84 from the origin, inside the circle of
        // radius 1. The shapes overlap in every row, so the rules alone decide.
        b.shape = MakeBox({1.5f, 0}, {0.5f, 0.5f}, 30);
        a.isTrigger = c.triggerA, a.body = c.bodyA, a.layer = c.layerA;
        b.isTrigger = c.triggerB, b.body = c.bodyB, b.layer = c.layerB;
        w.Add(a);
        w.Add(b);
        std::vector<ContactEvent> out;
        w.Step(out);
        EXPECT_EQ(out.size(), c.pairs ? 1u : 0u) << c.name;
    }
}

TEST_F(PhysicsEvents, LosingARuleEndsThePair) {
    ProxyId food = AddCircle({0, 0}, 0.5f, false, 0, 0, 2);
    ProxyId head = AddCircle({0, 0}, 0.3f, true, 1, 0, 3);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    // Blocked as (3, 2) and freed below as (2, 3): the rule holds for the two layers in either
    // order.
    world.SetLayerCollision(3, 2, false);
    EXPECT_EQ(StepPhases(), Phases{P::Exit});
    world.SetLayerCollision(2, 3, true);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    world.SetTrigger(head, false);
    EXPECT_EQ(StepPhases(), Phases{P::Exit});
    world.SetTrigger(food, true);  // the static side may be the trigger
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    world.SetBody(head, 0);
    EXPECT_EQ(StepPhases(), Phases{P::Exit});
    world.SetBody(food, 5);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    // Layers 2 and 3 may collide again by now, so the Exit shows that the food is judged by its
    // new layer 4.
    world.SetLayer(food, 4);
    world.SetLayerCollision(4, 3, false);
    EXPECT_EQ(StepPhases(), Phases{P::Exit});
}

TEST_F(PhysicsEvents, EventsAreSortedAndReproducible) {
    // Both worlds get the same proxies in the same order, which makes their ids comparable. The
    // circles have neither trigger nor body and cannot pair among themselves; the strips are
    // triggers with a body each, so they pair with circles and with one another.
    auto build = [](World& w, std::vector<ProxyId>& heads) {
        for (int i = 0; i < 40; ++i) {
            ProxyDesc d;
            int column = i % 8, row = i / 8;  // a grid of eight columns
            d.shape = MakeCircle({static_cast<float>(column), static_cast<float>(row)}, 0.6f);
            w.Add(d);
        }
        for (int i = 0; i < 6; ++i) {
            ProxyDesc d;
            d.shape =
                MakePolyline({{0, static_cast<float>(i)}, {7, static_cast<float>(i) + 0.5f}}, 0.3f);
            d.isTrigger = true;
            d.body = 10 + i;
            heads.push_back(w.Add(d));
        }
    };
    World w1({-20, -20}, {20, 20}, 1.5f), w2({-20, -20}, {20, 20}, 1.5f);
    std::vector<ProxyId> h1, h2;
    build(w1, h1);
    build(w2, h2);
    std::vector<ContactEvent> e1, e2;
    for (int step = 0; step < 4; ++step) {
        for (size_t i = 0; i < h1.size(); ++i) {
            // The strips all end at (7, 2), so they overlap there whatever their other ends do,
            // and no step is without events.
            Shape s = MakePolyline({{0, static_cast<float>(i) + step * 0.7f}, {7, 2}}, 0.3f);
            w1.SetShape(h1[i], s);
            w2.SetShape(h2[i], s);
        }
        w1.Step(e1);
        w2.Step(e2);
        ASSERT_EQ(e1.size(), e2.size());
        ASSERT_FALSE(e1.empty());
        for (size_t i = 0; i < e1.size(); ++i) {
            EXPECT_LT(e1[i].a, e1[i].b);
            EXPECT_EQ(e1[i].a, e2[i].a);
            EXPECT_EQ(e1[i].b, e2[i].b);
            EXPECT_EQ(e1[i].phase, e2[i].phase);
            if (i == 0) continue;
            // Events rise strictly by a and then by b, which also rules out reporting a pair
            // twice.
            EXPECT_TRUE(e1[i - 1].a < e1[i].a || (e1[i - 1].a == e1[i].a && e1[i - 1].b < e1[i].b));
        }
    }
}

TEST_F(PhysicsEvents, ShapesBeyondTheGridStillPair) {
    // Outside the grid area and far larger than a cell: both end up in the world's lists.
    ProxyDesc wall;
    wall.shape = MakePolyline({{-170, 200}, {170, 200}}, 10);
    world.Add(wall);
    ProxyDesc big;
    big.shape = MakeBox({0, 0}, {40, 40});
    world.Add(big);
    // The wall's lower edge is at 200 - 10 = 190 and the head reaches up to 190.1.
    ProxyId head = AddCircle({0, 189.8f}, 0.3f, true, 1, 0);
    EXPECT_EQ(StepPhases(), Phases{P::Enter});
    world.SetShape(head, MakeCircle({0, 40.2f}, 0.3f));
    // The head now reaches down to 39.9, just into the big box, whose top is at 40. Both changes
    // fall into one step and come in the order of the pairs' ids: the wall was added before the
    // box, so its Exit comes first.
    EXPECT_EQ(StepPhases(), (Phases{P::Exit, P::Enter}));
    EXPECT_EQ(world.Bounds(head).min.y, 39.9f);
}

}  // namespace
}  // namespace wm::physics
