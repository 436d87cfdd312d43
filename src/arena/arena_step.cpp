/*
 * Advances a running match by one frame. Each periodic job has a timer that gathers frame time and
 * drops to zero once it fires, so any excess past the threshold is lost. Potion bars and corpses
 * move first; then come the leaderboard, the worms out of view, the overlap re-check, the
 * near-worm count and the death marks. Once the player is gone the other jobs still run, but match
 * time and the leaderboard stand still.
 */
#include <string>

#include "arena/worm_manager.hpp"
#include "food/food_manager.hpp"
#include "platform/core/debug_break.hpp"
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/ui_image.hpp"
#include "worm/worm.hpp"

namespace wm {

namespace {
// Drains one potion bar; returns true when it has just run out.
bool DrainBar(bool& running, float& fraction, SceneObject* bar, float dt, float duration) {
    // A stopped bar reports false, so the true below comes once per run and the caller starts one
    // hide routine for it.
    if (!running) return false;
    // The fraction falls linearly: with a duration of 10 s, a frame of 0.02 s takes off 0.002. The
    // last step may land below zero, hence the clamp on the fill and the reset to 0.
    fraction -= dt / duration;
    if (bar && bar->ChildCount() > 0)
        if (auto* fill = bar->GetChild(0)->GetComponent<UIImage>())
            fill->SetFillAmount(Clamp01(fraction));
    if (fraction > 0) return false;
    running = false;
    fraction = 0;
    return true;
}
}  // namespace

void WormManager::OnUpdate() {
    if (!playing) return;
    Scene& s = scene();
    float dt = s.time().DeltaTime();

    if (Player) EstimatedTime += dt;

    // A development aid: stop in the debugger when the WM_DEBUG_BREAK hint asks for it.
    if (s.input().KeyDown(Key::P)) DebugBreakRequest();

    FPSUpdateTick += dt;
    if (FPSUpdateTick >= 1) {
        FPSUpdateTick = 0;
        // The rate is that of the current frame, not an average over the second; a zero dt would
        // divide by zero.
        if (UIText* t = FPSText.get(); t && dt > 0)
            t->SetText("FPS : " + std::to_string(static_cast<int>(1 / dt)));
    }

    DetectTouch();

    // Holds references, so draining a bar writes straight into potionBars.
    struct Bar {
        bool& running;
        float& fraction;
        Ref<SceneObject>& bar;
    } bars[] = {
        {potionBars.BMagnetFood, potionBars.TMagnetFood, potionBars.MagnetFoodBar},
        {potionBars.BSpeedBoost, potionBars.TSpeedBoost, potionBars.SpeedBoostBar},
        {potionBars.BZoomOut, potionBars.TZoomOut, potionBars.ZoomOutBar},
        {potionBars.BMultiplyPoint, potionBars.TMultiplyPoint, potionBars.MultiplyPointBar}};
    for (Bar& b : bars)
        if (DrainBar(b.running, b.fraction, b.bar.get(), dt, PotionDuration))
            s.routines().Start(this, HidePotionBar(b.bar));

    LeaderboardUpdateTick += dt;
    NearWormUpdateTick += dt;
    // The overlap re-check's timer is advanced three times, and its threshold is 3: it runs
    // once a second. Kept as three additions, in this order, which is what the timer sums.
    IntersectedWormTick += dt;
    FakeDeathTick += dt;
    IntersectedWormTick += dt;
    IntersectedWormTick += dt;
    InactiveWormTick += dt;

    // Corpse decay: a dead worm's pieces stay 30 s, then go one by one.
    for (size_t i = 0; i < Corpses.size();) {
        FoodGroups& g = Corpses[i];
        if (g.Tick < g.DestroyStart) g.Tick += dt;
        // The frame that reaches DestroyStart falls through and already counts towards the first
        // piece's delay.
        if (g.Tick < g.DestroyStart) {
            ++i;
            continue;
        }
        g.DestroyTime += dt;
        if (g.DestroyTime <= g.DestroyDelay) {
            ++i;
            continue;
        }
        if (g.Foods.empty()) {
            // The next group slides into slot i, so i must not advance after an erase.
            Corpses.erase(Corpses.begin() + static_cast<long>(i));
            continue;
        }
        // Starting again from zero limits a group to one piece per frame, however long the frame
        // was.
        g.DestroyTime = 0;
        if (SceneObject* piece = g.RemoveRandom(s.random())) s.Destroy(piece);
        if (g.Foods.empty()) {
            Corpses.erase(Corpses.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }

    if (LeaderboardUpdateTick >= 2) {
        LeaderboardUpdateTick = 0;
        UpdateLeaderboard();
    }

    // GameOver also zeroes this timer, so a full two seconds pass after the player's death before
    // this runs again.
    if (InactiveWormTick > 2) {
        InactiveWormTick = 0;
        // Walks copies of both lists, so a call that changes the originals cannot invalidate the
        // loop.
        std::vector<Ref<Worm>> ranked = Worms;
        for (auto& r : ranked) {
            Worm* w = r.get();
            if (!w || w->Visible) continue;
            w->AIUpdateLength();
            w->GetRandomDestination();
        }
        std::vector<Ref<Worm>> near = NearWorms;
        for (auto& r : near) {
            Worm* w = r.get();
            if (w && !w->Visible) w->GetRandomDestination();
        }
    }

    if (IntersectedWormTick >= 3) {
        std::vector<Worm*> all;
        s.FindAll(all);
        for (Worm* w : all)
            if (w->Visible && w->InsidePlayerBounds) w->SetInvisible();
        IntersectedWormTick = 0;
    }

    if (NearWormUpdateTick >= 1) {
        NearWormUpdateTick = 0;
        UpdateNearWormCount();
    }

    if (FakeDeathTick >= 2) {
        Random& rng = s.random();
        // The limit is drawn again at every test, so the number of marks is not fixed up front.
        for (int k = 0; k < rng.Range(1, 4); ++k) {
            float x = rng.Range(-AreaSize, AreaSize);
            float y = rng.Range(-AreaSize, AreaSize);
            // Halving keeps marks in the middle of the range: an AreaSize of 100 gives -50 to 50
            // on each axis.
            if (FManager) FManager->ShowDeathMark({x * 0.5f, y * 0.5f, 0});
        }
        FakeDeathTick = 0;
    }
}

}  // namespace wm
