// The player's potion bars and notice on the real match: a bar moves on show in the order the
// potions start, drains by the frame time over the potion's 30 s, closes on its trigger and
// goes to the hidden holder a third of a second later. Frames last 1/64 s while the smoothed
// frame time reads 1/16 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/match_test.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

class PotionBarsTest : public test::MatchTest {
  protected:
    PotionBarsTest() : MatchTest({.seed = 151}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        ASSERT_TRUE(arena->playing);
        bars = &arena->potionBars;
        shown = bars->PotionPanel->GetChild(0);
        hidden = bars->PotionPanel->GetChild(1);
        notice = arena->PotionNotif->GetChild(0)->GetComponent<UIText>();
    }
    static std::vector<std::string> Names(const SceneObject* holder) {
        std::vector<std::string> out;
        for (const SceneObject* c : holder->Children()) out.push_back(c->Name());
        return out;
    }
    static float Fill(const Ref<SceneObject>& bar) {
        return bar->GetChild(0)->GetComponent<UIImage>()->FillAmount();
    }
    static const std::string& State(const Ref<SceneObject>& bar) {
        return bar->GetComponent<Animator>()->CurrentState();
    }
    const std::string& NoticeState() const {
        return arena->PotionNotif->GetComponent<Animator>()->CurrentState();
    }

    PotionBars* bars = nullptr;
    SceneObject* shown = nullptr;
    SceneObject* hidden = nullptr;
    UIText* notice = nullptr;
};

TEST_F(PotionBarsTest, UsePotionShowsTheBarFullAndNamesThePotionInWhite) {
    struct Case {
        PotionType type;
        Ref<SceneObject> bar;
        float* fraction;
        bool* running;
        const char* text;
    };
    const Case cases[] = {
        {PotionType::SpeedBoost, bars->SpeedBoostBar, &bars->TSpeedBoost, &bars->BSpeedBoost,
         "Speed Boost Activated"},
        {PotionType::MagnetFood, bars->MagnetFoodBar, &bars->TMagnetFood, &bars->BMagnetFood,
         "Magnet Collect Activated"},
        {PotionType::MultiplyPoint, bars->MultiplyPointBar, &bars->TMultiplyPoint,
         &bars->BMultiplyPoint, "Multiply Points Activated"},
        {PotionType::ZoomOut, bars->ZoomOutBar, &bars->TZoomOut, &bars->BZoomOut,
         "Zoom Out Activated"},
    };
    ASSERT_EQ(Names(hidden), (std::vector<std::string>{"MagnetFoodBar", "SpeedBoostBar",
                                                       "ZoomOutBar", "MultiplyPointBar"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        notice->SetColor({1, 0, 0, 1});
        arena->PotionNotif->GetComponent<Animator>()->Play("Hidden");
        *c.fraction = 0.25f;
        arena->UsePotion(c.type);
        EXPECT_EQ(c.bar->Parent(), shown);
        EXPECT_EQ(shown->Children().back(), c.bar.get()) << "joins the end of the stack";
        EXPECT_EQ(*c.fraction, 1.0f);
        EXPECT_TRUE(*c.running);
        EXPECT_EQ(notice->Text(), c.text);
        // White; its alpha is the banner's fade.
        const Color colour = notice->GetColor();
        EXPECT_EQ((Color{colour.r, colour.g, colour.b, 1}), Color::White());
        EXPECT_EQ(NoticeState(), "Showing");
    }
    // On show in the order the potions started.
    EXPECT_EQ(Names(shown), (std::vector<std::string>{"SpeedBoostBar", "MagnetFoodBar",
                                                      "MultiplyPointBar", "ZoomOutBar"}));
    EXPECT_EQ(hidden->ChildCount(), 0);
}

TEST_F(PotionBarsTest, AShieldOrAnUnknownKindDoesNothing) {
    notice->SetText("quiet");
    arena->PotionNotif->GetComponent<Animator>()->Play("Hidden");
    for (PotionType type : {PotionType::Shield, static_cast<PotionType>(9)}) {
        arena->UsePotion(type);
        EXPECT_EQ(hidden->ChildCount(), 4);
        EXPECT_EQ(shown->ChildCount(), 0);
        EXPECT_FALSE(bars->BMagnetFood || bars->BSpeedBoost || bars->BZoomOut ||
                     bars->BMultiplyPoint);
        EXPECT_EQ(bars->TMagnetFood + bars->TSpeedBoost + bars->TZoomOut + bars->TMultiplyPoint,
                  0.0f);
        EXPECT_EQ(notice->Text(), "quiet");
        EXPECT_EQ(NoticeState(), "Hidden");
    }
}

TEST_F(PotionBarsTest, ABarDrainsByTheFrameTimeOverThePotionsDuration) {
    ASSERT_EQ(arena->PotionDuration, 30.0f);
    arena->UsePotion(PotionType::SpeedBoost);
    g.Frames(1);
    const float once = 1.0f - kSplitFrame / 30.0f;
    EXPECT_EQ(bars->TSpeedBoost, once);
    EXPECT_EQ(Fill(bars->SpeedBoostBar), once);
    // A second of frames takes a thirtieth.
    g.Frames(63);
    EXPECT_NEAR(bars->TSpeedBoost, 1 - 1 / 30.0f, 1e-5f);
    EXPECT_NEAR(Fill(bars->SpeedBoostBar), 1 - 1 / 30.0f, 1e-5f);
    EXPECT_TRUE(bars->BSpeedBoost);
    EXPECT_FALSE(bars->BMagnetFood) << "only the bar that was started runs";
}

TEST_F(PotionBarsTest, ARunOutBarClosesAndIsHiddenAThirdOfASecondLater) {
    arena->UsePotion(PotionType::MagnetFood);
    arena->UsePotion(PotionType::ZoomOut);
    g.Frames(20);  // both slid in
    EXPECT_EQ(State(bars->MagnetFoodBar), "Shown");
    // One and a half frames' worth left: it runs out in the second frame.
    bars->TMagnetFood = 1.5f * kSplitFrame / 30.0f;
    g.Frames(1);
    EXPECT_TRUE(bars->BMagnetFood);
    g.Frames(1);
    EXPECT_FALSE(bars->BMagnetFood);
    EXPECT_EQ(bars->TMagnetFood, 0.0f);
    EXPECT_EQ(Fill(bars->MagnetFoodBar), 0.0f);
    EXPECT_EQ(State(bars->MagnetFoodBar), "Closing");
    // 21 frames are 0.328 s, 22 are 0.344 s.
    g.Frames(21);
    EXPECT_EQ(bars->MagnetFoodBar->Parent(), shown);
    g.Frames(1);
    EXPECT_EQ(bars->MagnetFoodBar->Parent(), hidden);
    EXPECT_EQ(hidden->Children().back(), bars->MagnetFoodBar.get());
    EXPECT_EQ(Names(shown), (std::vector<std::string>{"ZoomOutBar"}));
    EXPECT_TRUE(bars->BZoomOut);
}

TEST_F(PotionBarsTest, ABarOutOfSightIsHiddenAtOnce) {
    arena->UsePotion(PotionType::MultiplyPoint);
    bars->MultiplyPointBar->SetActive(false);
    scene().routines().Start(arena, arena->HidePotionBar(bars->MultiplyPointBar));
    EXPECT_EQ(bars->MultiplyPointBar->Parent(), hidden);
    bars->MultiplyPointBar->SetActive(true);
    // A bar already hidden stays where it is.
    scene().routines().Start(arena, arena->HidePotionBar(bars->SpeedBoostBar));
    EXPECT_EQ(bars->SpeedBoostBar->Parent(), hidden);
    EXPECT_EQ(hidden->ChildCount(), 4);
}

// The player's death puts every bar away at once, in the order magnet, zoom, speed, multiply
// (the order they started in is the reverse).
TEST_F(PotionBarsTest, TheGameOverPutsTheBarsAwayMagnetZoomSpeedMultiply) {
    for (PotionType t : {PotionType::MultiplyPoint, PotionType::SpeedBoost, PotionType::ZoomOut,
                         PotionType::MagnetFood})
        arena->UsePotion(t);
    ASSERT_EQ(hidden->ChildCount(), 0);
    arena->GameOver(arena->PlayerWorm());
    g.Frames(30);  // past a third of a second, had the bars closed on show
    EXPECT_EQ(Names(hidden), (std::vector<std::string>{
                                 bars->MagnetFoodBar->Name(), bars->ZoomOutBar->Name(),
                                 bars->SpeedBoostBar->Name(), bars->MultiplyPointBar->Name()}));
    EXPECT_EQ(shown->ChildCount(), 0);
}

// Eaten again while its bar closes, a potion keeps its bar on show: the bar slides back in
// when its closing ends instead of going to the hidden holder while it runs.
TEST_F(PotionBarsTest, APotionEatenAgainWhileItsBarClosesKeepsTheBarOnShow) {
    arena->UsePotion(PotionType::SpeedBoost);
    g.Frames(20);
    bars->TSpeedBoost = 0.5f * kSplitFrame / 30.0f;
    g.Frames(1);
    ASSERT_EQ(State(bars->SpeedBoostBar), "Closing");
    g.Frames(5);
    arena->UsePotion(PotionType::SpeedBoost);
    EXPECT_EQ(bars->TSpeedBoost, 1.0f);
    g.Frames(17);  // the wait is over
    EXPECT_EQ(bars->SpeedBoostBar->Parent(), shown);
    EXPECT_EQ(State(bars->SpeedBoostBar), "Opening");
    EXPECT_TRUE(bars->BSpeedBoost);
    g.Frames(20);
    EXPECT_EQ(State(bars->SpeedBoostBar), "Shown");
    EXPECT_EQ(bars->SpeedBoostBar->Parent(), shown);
}

}  // namespace
}  // namespace wm
