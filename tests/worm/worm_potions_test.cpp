// A worm's potions on the real match: each power lasts the arena's 30 s, counted down by the
// smoothed frame time of the worm's active steps; the speed boost's fade; a potion eaten again;
// the wider view, for the player only. Frames last 1/64 s while the smoothed frame time reads
// 1/16 s, so a clock read wrongly is off by a factor of four.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/camera_motion.hpp"
#include "arena/virtual_joystick.hpp"
#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/match_test.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitSmooth;

struct Kind {
    const char* name;
    void (*start)(Worm&);
    bool WormPotions::*on;
    float WormPotions::*left;
};
const Kind kKinds[] = {
    {"MagnetFood", [](Worm& w) { w.SetPotion_MagnetFood(); }, &WormPotions::MagnetFood,
     &WormPotions::TMagnetFood},
    {"SpeedBoost", [](Worm& w) { w.SetPotion_SpeedBoost(); }, &WormPotions::SpeedBoost,
     &WormPotions::TSpeedBoost},
    {"ZoomOut", [](Worm& w) { w.SetPotion_ZoomOut(); }, &WormPotions::ZoomOut,
     &WormPotions::TZoomOut},
    {"MultiplyPoint", [](Worm& w) { w.SetPotion_MultiplyPoint(); }, &WormPotions::MultiplyPoint,
     &WormPotions::TMultiplyPoint},
};

class WormPotionsTest : public test::MatchTest {
  protected:
    // The touch path with the joystick released leaves the heading and the sprint alone.
    WormPotionsTest() : MatchTest({.seed = 131, .touch = true}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(player && player->Visible);
        arena->JoystickControl->CurrentOutput = {0, 0};
        arena->PlayerSprint = false;
        player->Sprint = false;
        player->MovePower = 1;
        motion = camera->object()->GetComponent<CameraMotion>();
        ASSERT_TRUE(motion);
    }
    // One step of the player's own, with the clocks of the last frame.
    void Step(Worm* w, int n = 1) {
        for (int i = 0; i < n; ++i) w->OnUpdate();
    }
    // A rival in full simulation, far from the player.
    Worm* VisibleRival() {
        Worm* w = FarthestRival();
        w->SetVisible();
        return w;
    }
    SceneObject* Item(const char* name) {
        SceneObject* item = food->SpawnFood({120, 120, 0}, FoodType::Misc);
        FoodManager::ApplyFoodName(item, name);
        return item;
    }

    CameraMotion* motion = nullptr;
};

TEST_F(WormPotionsTest, EachPowerLastsThirtySecondsOfSmoothedTime) {
    ASSERT_EQ(arena->PotionDuration, 30.0f);
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        k.start(*player);
        EXPECT_TRUE(player->potions.*k.on);
        EXPECT_EQ(player->potions.*k.left, 30.0f);
        Step(player);
        EXPECT_EQ(player->potions.*k.left, 30 - kSplitSmooth);
        // Two steps from the end: on for one more, off after the second, then left alone.
        player->potions.*k.left = 2 * kSplitSmooth;
        Step(player);
        EXPECT_TRUE(player->potions.*k.on);
        EXPECT_EQ(player->potions.*k.left, kSplitSmooth);
        Step(player);
        EXPECT_FALSE(player->potions.*k.on);
        EXPECT_EQ(player->potions.*k.left, 0.0f);
        Step(player);
        EXPECT_EQ(player->potions.*k.left, 0.0f);
    }
}

TEST_F(WormPotionsTest, ARivalsPowersCountDownOnlyWhileItIsActive) {
    Worm* rival = VisibleRival();
    Worm* hidden = nullptr;
    for (const auto& r : arena->Worms)
        if (Worm* w = r.get(); w && w != player && w != rival && !w->Visible) hidden = w;
    ASSERT_TRUE(rival->Visible);
    ASSERT_TRUE(hidden);
    for (const Kind& k : kKinds) {
        if (std::string(k.name) == "ZoomOut") continue;  // rivals have no view to widen
        SCOPED_TRACE(k.name);
        k.start(*rival);
        k.start(*hidden);
        Step(rival, 3);
        Step(hidden, 3);
        EXPECT_EQ(rival->potions.*k.left, 30 - 3 * kSplitSmooth);
        EXPECT_EQ(hidden->potions.*k.left, 30.0f) << "an inactive worm's clocks stand still";
        EXPECT_TRUE(hidden->potions.*k.on);
    }
    // A rival's potions show nothing of the player's.
    for (const Ref<SceneObject>& bar :
         {arena->potionBars.MagnetFoodBar, arena->potionBars.SpeedBoostBar,
          arena->potionBars.MultiplyPointBar})
        EXPECT_EQ(bar->Parent(), arena->potionBars.PotionPanel->GetChild(1)) << bar->Name();
    EXPECT_FALSE(arena->potionBars.BMagnetFood || arena->potionBars.BSpeedBoost ||
                 arena->potionBars.BMultiplyPoint);
}

TEST_F(WormPotionsTest, TheSpeedBoostDoublesUntilTheNextStepThenFadesOverItsLastSecond) {
    player->SetPotion_SpeedBoost();
    EXPECT_EQ(player->potions.SpeedPotionValue, 2.0f);
    // The motion comes before the potions in the step: the first one runs at twice the speed.
    const Vec3 start = player->Head()->Position();
    Step(player);
    EXPECT_NEAR(Distance(player->Head()->Position(), start), kSplitSmooth * player->MoveSpeed * 2,
                1e-5f);
    EXPECT_EQ(player->potions.SpeedPotionValue, 1.5f);

    struct Case {
        float left;   // before the step
        float value;  // the factor after it
        bool on;
    };
    // clamp(time left, 0, 1) x 0.5 + 1, then off once the time is used up.
    const Case cases[] = {
        {5, 1.5f, true},        {1 + kSplitSmooth, 1.5f, true},     {1, 1.46875f, true},
        {0.5f, 1.21875f, true}, {2 * kSplitSmooth, 1.03125f, true}, {kSplitSmooth, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        player->potions.SpeedBoost = true;
        player->potions.TSpeedBoost = c.left;
        Step(player);
        EXPECT_EQ(player->potions.SpeedPotionValue, c.value);
        EXPECT_EQ(player->potions.SpeedBoost, c.on);
    }
    // Once off, the factor stays at 1 and the head moves at its plain speed.
    const Vec3 before = player->Head()->Position();
    Step(player);
    EXPECT_EQ(player->potions.SpeedPotionValue, 1.0f);
    EXPECT_NEAR(Distance(player->Head()->Position(), before), kSplitSmooth * player->MoveSpeed,
                1e-5f);
}

TEST_F(WormPotionsTest, APotionEatenAgainRestartsItsTimeAndItsBar) {
    player->SetPotion_MagnetFood();
    player->potions.TMagnetFood = 4;
    arena->potionBars.TMagnetFood = 0.1f;
    SceneObject* shown = arena->potionBars.PotionPanel->GetChild(0);
    const int onShow = shown->ChildCount();
    player->ConsumeFood(Item("MagnetFood"));
    EXPECT_EQ(player->potions.TMagnetFood, 30.0f);
    EXPECT_TRUE(player->potions.MagnetFood);
    EXPECT_EQ(arena->potionBars.TMagnetFood, 1.0f);
    EXPECT_TRUE(arena->potionBars.BMagnetFood);
    EXPECT_EQ(shown->ChildCount(), onShow) << "the bar on show stays the one bar";
    EXPECT_EQ(arena->potionBars.MagnetFoodBar->Parent(), shown);
}

TEST_F(WormPotionsTest, ZoomOutWidensThePlayersViewByHalfAndRestoresIt) {
    const float latest = motion->LatestZoomSize;
    ASSERT_GT(latest, 0);
    player->SetPotion_ZoomOut();
    EXPECT_TRUE(motion->ZoomingOut);
    EXPECT_EQ(motion->TargetZoomSize, latest * 1.5f);
    EXPECT_TRUE(player->potions.ZoomOut);
    EXPECT_EQ(player->potions.TZoomOut, 30.0f);
    EXPECT_TRUE(arena->potionBars.BZoomOut);
    // Growing while it runs keeps the view widened.
    player->AddLength(400);
    const float grown = motion->LatestZoomSize;
    EXPECT_GT(grown, latest);
    EXPECT_EQ(motion->TargetZoomSize, grown * 1.5f);
    // The camera eases out toward the wider view.
    g.Frames(30);
    EXPECT_GT(camera->OrthographicSize(), grown);

    player->potions.TZoomOut = kSplitSmooth;
    Step(player);
    EXPECT_FALSE(player->potions.ZoomOut);
    EXPECT_FALSE(motion->ZoomingOut);
    EXPECT_EQ(motion->TargetZoomSize, motion->LatestZoomSize);
}

TEST_F(WormPotionsTest, ARivalIgnoresZoomOut) {
    Worm* rival = VisibleRival();
    const float target = motion->TargetZoomSize;
    UIText* notice = arena->PotionNotif->GetChild(0)->GetComponent<UIText>();
    notice->SetText("before");
    const int length = rival->Length;
    rival->SetPotion_ZoomOut();
    rival->ConsumeFood(Item("ZoomOut"));
    EXPECT_EQ(rival->Length, length + 250) << "the item still feeds it";
    EXPECT_FALSE(rival->potions.ZoomOut);
    EXPECT_EQ(rival->potions.TZoomOut, 0.0f);
    EXPECT_FALSE(motion->ZoomingOut);
    EXPECT_EQ(motion->TargetZoomSize, target);
    EXPECT_FALSE(arena->potionBars.BZoomOut);
    EXPECT_EQ(arena->potionBars.ZoomOutBar->Parent(), arena->potionBars.PotionPanel->GetChild(1));
    EXPECT_EQ(notice->Text(), "before");
}

TEST_F(WormPotionsTest, TheActiveNamesFollowTheKindsOrder) {
    EXPECT_TRUE(player->potions.ActiveNames().empty());
    player->SetPotion_MultiplyPoint();
    player->SetPotion_MagnetFood();
    EXPECT_EQ(player->potions.ActiveNames(),
              (std::vector<std::string>{"MagnetFood", "MultiplyPoint"}));
    player->SetPotion_ZoomOut();
    player->SetPotion_SpeedBoost();
    EXPECT_EQ(player->potions.ActiveNames(),
              (std::vector<std::string>{"MagnetFood", "SpeedBoost", "ZoomOut", "MultiplyPoint"}));
}

}  // namespace
}  // namespace wm
