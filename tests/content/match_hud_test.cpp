// The match's overlay as the game builds it: the potion panel with its two holders and four
// bars, the food map panel with its dots' container, player marker and templates, the bars on
// show stacked in order, and the overlay shown only while a match runs.
#include <gtest/gtest.h>

#include <string>

#include "arena/worm_manager.hpp"
#include "content/potion_ui.hpp"
#include "food/food_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/match_test.hpp"
#include "support/playable_game.hpp"

namespace wm {
namespace {

// Checks the overlay's layout, then how it changes as bars come and go and as a match starts and
// ends. Bars move between two holders under the potion panel: child 0 is active and carries the
// PotionBarStack that spaces them, while child 1 is inactive and keeps the bars not in use.
// UsePotion puts a bar on show and the HidePotionBar routine takes it back, so frames must run
// before positions are read. The visibility test drives its own game, since it has to begin in the
// menu.
bool HasTransition(const Animator& a, const char* trigger) {
    for (const AnimatorTransition& t : a.Controller()->transitions)
        if (t.trigger == trigger) return true;
    return false;
}

// Measures in screen space, so objects with different parents and anchors can be compared. The
// object must have a UIRect.
Vec2 CentreOf(const SceneObject* o) { return o->GetComponent<UIRect>()->ScreenRect().Center(); }

class MatchHudTest : public test::MatchTest {
  protected:
    MatchHudTest() : MatchTest({.seed = 171}) {}
};

TEST_F(MatchHudTest, FourBarsWaitInTheHiddenHolderEachWithItsFillAndAnimations) {
    const PotionBars& bars = arena->potionBars;
    SceneObject* panel = bars.PotionPanel.get();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->ChildCount(), 2);
    EXPECT_TRUE(panel->GetChild(0)->ActiveInHierarchy());
    // The second holder is checked by its own flag: it hides its bars itself, even while the panel
    // around it is showing.
    EXPECT_FALSE(panel->GetChild(1)->ActiveSelf());
    const std::pair<Ref<SceneObject>, const char*> rows[] = {
        {bars.MagnetFoodBar, "MagnetFood"},
        {bars.SpeedBoostBar, "SpeedBoost"},
        {bars.ZoomOutBar, "ZoomOut"},
        {bars.MultiplyPointBar, "MultiplyPoint"}};
    for (const auto& [bar, picture] : rows) {
        SCOPED_TRACE(picture);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->Parent(), panel->GetChild(1));
        auto* fill = bar->GetChild(0)->GetComponent<UIImage>();
        ASSERT_TRUE(fill) << "the fill is on the first child";
        EXPECT_EQ(fill->GetFillMethod(), FillMethod::Horizontal);
        auto* anim = bar->GetComponent<Animator>();
        ASSERT_TRUE(anim && anim->Controller());
        EXPECT_TRUE(HasTransition(*anim, "Close"));
        EXPECT_TRUE(HasTransition(*anim, "Open"));
        // The potion's own picture, as the food field shows it.
        bool icon = false;
        // The icon may sit on any child, unlike the fill, which must be on the first; one sprite
        // with the potion's name is enough.
        for (const SceneObject* c : bar->Children())
            if (auto* img = c->GetComponent<UIImage>(); img && img->GetSprite())
                icon = icon || img->GetSprite()->name == picture;
        EXPECT_TRUE(icon);
    }
}

TEST_F(MatchHudTest, BarsOnShowStackDownInOrderAndCloseRanks) {
    PotionBars& bars = arena->potionBars;
    // Read from the stack itself, so the expected positions follow if the spacing is changed.
    const float spacing = bars.PotionPanel->GetChild(0)->GetComponent<PotionBarStack>()->Spacing;
    auto y = [](const Ref<SceneObject>& bar) {
        return bar->GetComponent<UIRect>()->AnchoredPosition().y;
    };
    // The order of use decides the places, not the order of the types or fields: ZoomOut comes
    // first at 0, then MagnetFood one spacing down and SpeedBoost two.
    arena->UsePotion(PotionType::ZoomOut);
    arena->UsePotion(PotionType::MagnetFood);
    arena->UsePotion(PotionType::SpeedBoost);
    g.Frames(1);
    EXPECT_EQ(y(bars.ZoomOutBar), 0.0f);
    EXPECT_EQ(y(bars.MagnetFoodBar), -spacing);
    EXPECT_EQ(y(bars.SpeedBoostBar), -2 * spacing);
    // The middle one leaves; the last moves up smoothly into its place.
    bars.BMagnetFood = false;
    // Starting the routine by hand lets the test choose the frame in which the bar begins to
    // leave.
    scene().routines().Start(arena, arena->HidePotionBar(bars.MagnetFoodBar));
    g.Frames(23);
    // The slide is only worth reading once the bar is back in the hidden holder, hence the fatal
    // check. One frame later SpeedBoost must be on its way: with a spacing of 10 it lies strictly
    // between -20 and -10.
    ASSERT_EQ(bars.MagnetFoodBar->Parent(), bars.PotionPanel->GetChild(1));
    g.Frames(1);
    EXPECT_LT(y(bars.SpeedBoostBar), -spacing);
    EXPECT_GT(y(bars.SpeedBoostBar), -2 * spacing);
    g.Frames(60);
    // Exact equality requires the slide to land on its target, not merely to come close to it.
    EXPECT_EQ(y(bars.SpeedBoostBar), -spacing);
    // A newcomer takes the next place at once.
    arena->UsePotion(PotionType::MultiplyPoint);
    g.Frames(1);
    // ZoomOut at 0 and SpeedBoost at -spacing remain, so the newcomer is third. A single frame has
    // run, so a bar sliding in from elsewhere would be caught short of its place.
    EXPECT_EQ(y(bars.MultiplyPointBar), -2 * spacing);
}

TEST_F(MatchHudTest, TheMapIsASquarePanelWithItsDotsAndMarkerAtItsCentre) {
    SceneObject* map = food->FoodMap.get();
    ASSERT_TRUE(map);
    auto* rect = map->GetComponent<UIRect>();
    ASSERT_TRUE(rect);
    EXPECT_GT(rect->Width(), 0);
    EXPECT_EQ(rect->Width(), rect->Height());
    const Color panel = map->GetComponent<UIImage>()->GetColor();
    EXPECT_EQ(panel.a, 1.0f) << "translucent by its picture, not by a fade";
    ASSERT_GE(map->ChildCount(), 2);
    const Vec2 centre = CentreOf(map);
    // The children are found by index: the dots' container must stay first and the player marker
    // second.
    const Vec2 dots = CentreOf(map->GetChild(0));
    EXPECT_NEAR(dots.x, centre.x, 1e-3f);
    EXPECT_NEAR(dots.y, centre.y, 1e-3f);
    // The marker's anchored position is measured from the panel's centre.
    map->GetChild(1)->GetComponent<UIRect>()->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(CentreOf(map->GetChild(1)).x, centre.x, 1e-3f);
    EXPECT_NEAR(CentreOf(map->GetChild(1)).y, centre.y, 1e-3f);
    for (SceneObject* pref : {food->FoodMarkerPref.get(), food->WormDeathMarkPref.get()}) {
        ASSERT_TRUE(pref);
        EXPECT_FALSE(pref->ActiveInHierarchy()) << "kept under the templates' holder";
        auto* r = pref->GetComponent<UIRect>();
        ASSERT_TRUE(r);
        // Equal minimum and maximum anchors at (0.5, 0.5) pin a mark to its parent's centre, so
        // its position is an offset from there and its size does not stretch with the parent.
        EXPECT_EQ(r->AnchorMin(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(r->AnchorMax(), Vec2(0.5f, 0.5f));
    }
}

TEST(MatchHudVisibilityTest, TheOverlayShowsOnlyWhileAMatchRuns) {
    test::PlayableGame g(173);
    ASSERT_TRUE(g.ok);
    SceneObject* hud = g.arena().potionBars.PotionPanel->Parent();
    // Both panels hang from one parent, so switching that single object shows or hides the whole
    // overlay.
    ASSERT_EQ(hud, g.food().FoodMap->Parent());
    g.Frames(2);
    EXPECT_FALSE(hud->ActiveSelf()) << "the menu";
    g.StartMatch();
    g.Frames(1);
    EXPECT_TRUE(hud->ActiveSelf());
    // The exit is called inside a frame, and another frame is run before the flag is read, so the
    // overlay has until then to follow the change.
    g.InFrame([&] { g.controller().ExitGame(true); });
    g.Frames(1);
    EXPECT_FALSE(hud->ActiveSelf());
}

}  // namespace
}  // namespace wm
