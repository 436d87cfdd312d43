// The small worlds the worm and food tests run in copy their templates from the game's own
// builders; this holds them to it. Each template is described object by object (names, tags,
// layers, transforms, components, the colliders' kinds and sizes, the worm's tuned values) and
// the fixture's description must be the one of the template the game's scene holds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ai/worm_detector.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "support/food_fixture.hpp"
#include "support/headless_game.hpp"
#include "support/worm_world.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

// Turns a template into a list of text lines, so that two object trees from different scenes can
// be compared with one equality and a mismatch shows up as readable text. Layout starts the walk,
// Describe goes through the tree, and DescribeComponent adds the details of the types it knows,
// passing colliders on to DescribeCollider. The order of children and components counts, since the
// lists are compared line by line.
std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << "(" << v.x << " " << v.y << " " << v.z << ")";
}
std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
}

// A collider of another kind gets no shape text, only its flags and offset. A polyline is
// described by its edge radius and number of points, not by where the points lie.
std::string DescribeCollider(const Collider& c) {
    std::ostringstream out;
    if (const auto* circle = dynamic_cast<const CircleCollider*>(&c))
        out << "circle r " << circle->Radius();
    else if (const auto* box = dynamic_cast<const BoxCollider*>(&c))
        out << "box " << box->Size().x << " x " << box->Size().y;
    else if (const auto* poly = dynamic_cast<const PolylineCollider*>(&c))
        out << "polyline edge " << poly->EdgeRadius() << " points " << poly->Points().size();
    out << (c.IsTrigger() ? " trigger" : "") << (c.Enabled() ? "" : " disabled") << " offset "
        << c.Offset().x << " " << c.Offset().y;
    return out.str();
}

std::string DescribeComponent(const Component& c) {
    std::ostringstream out;
    // The name's spelling depends on the compiler, which does no harm here: both descriptions are
    // made in the same program and only compared with each other.
    out << typeid(c).name();
    // These are separate checks, not a chain, so a component that matches several types adds a
    // part for each.
    if (const auto* col = dynamic_cast<const Collider*>(&c)) out << ": " << DescribeCollider(*col);
    if (const auto* r = dynamic_cast<const SpriteRenderer*>(&c)) {
        out << ": sorting " << r->SortingLayer() << " / " << r->SortingOrder();
        if (r->GetMaterial()) out << " material " << r->GetMaterial()->name;
    }
    if (const auto* b = dynamic_cast<const Behaviour*>(&c)) out << (b->Enabled() ? "" : " off");
    if (const auto* d = dynamic_cast<const WormDetector*>(&c)) out << " radius " << d->Radius;
    // Detector and tail are written as present or not (1 or 0), because the objects they refer to
    // are different ones in each world.
    if (const auto* w = dynamic_cast<const Worm*>(&c))
        out << " speed " << w->MoveSpeed << " spacing " << w->DefaultDensity << " colours "
            << w->DefaultColor << " " << w->GlowColor << " detector " << bool(w->Detector)
            << " tail " << bool(w->TailCollider);
    return out.str();
}

// One line per object and one per component, depth first.
void Describe(const SceneObject& o, const std::string& path, std::vector<std::string>& out) {
    // The path starts empty, so the root reads "/Name" and its child "/Name/Child"; a component's
    // line carries the path of its object.
    const std::string here = path + "/" + o.Name();
    std::ostringstream line;
    // The layer is looked up by name in the object's own scene. The transform is the local one, so
    // the position of the holder a template hangs under does not enter into it.
    line << here << " tag " << o.Tag() << " layer "
         << o.scene().physics().layers().LayerToName(o.Layer())
         << (o.ActiveSelf() ? "" : " inactive") << " at " << o.LocalPosition() << " turned "
         << o.LocalRotation() << " scale " << o.LocalScale() << " children " << o.ChildCount();
    out.push_back(line.str());
    for (const auto& c : o.Components()) out.push_back(here + " + " + DescribeComponent(*c));
    for (const SceneObject* child : o.Children()) Describe(*child, here, out);
}

// A null template gives an empty list.
std::vector<std::string> Layout(const SceneObject* tmpl) {
    std::vector<std::string> out;
    if (tmpl) Describe(*tmpl, "", out);
    return out;
}

// Brings together the food field it inherits, the worm world and the game, so that templates from
// all three are at hand in one test.
class FixtureLayout : public test::FoodFixture {
  protected:
    test::HeadlessGame game{5, false};
    test::WormWorld worms;
};

TEST_F(FixtureLayout, EveryFixtureTemplateIsLaidOutLikeTheGames) {
    ASSERT_TRUE(game.ok);
    const WormManager& arena = *game.game().arena;
    const FoodManager& field = *game.game().food;
    const Game_Manager& controller = *game.game().game;
    // Needed before front() is called on the list in the table below.
    ASSERT_FALSE(controller.FoodThemes.empty());
    struct Case {
        const char* what;
        const SceneObject* fixture;
        const SceneObject* game;
    };
    // The worm template appears twice because both small worlds have one of their own; each is
    // held to the same WormPref of the game's arena.
    const Case cases[] = {
        {"the worm arena's worm", worms.wormTmpl, arena.WormPref.get()},
        {"the worm arena's segment", worms.segTmpl, arena.tailPool.TailPref.get()},
        {"the food field's worm", wormPref, arena.WormPref.get()},
        {"the food field's food", foodPref, field.FoodPref.get()},
        {"the food field's corpse", corpsePref, controller.FoodThemes.front()->Corpse.get()},
        {"the food field's points marker", markerPref, field.FoodConsumePointPref.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.game);
        const std::vector<std::string> want = Layout(c.game);
        // Keeps a match from being empty: a null template gives 0 lines and a bare object without
        // components or children gives 1, so at least 2 are required.
        EXPECT_GT(want.size(), 1u);
        EXPECT_EQ(Layout(c.fixture), want);
    }
}

}  // namespace
}  // namespace wm
