// F3 in a match: what the debug view draws on the real game scene, and that it only draws.
#include "program/debug_view.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "arena/worm_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/scene/scene.hpp"
#include "support/headless_game.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

void PushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

void PressF3() {
    PushKey(SDL_SCANCODE_F3, true);
    PushKey(SDL_SCANCODE_F3, false);
}

// The headless game drawn every frame, as the window draws it.
struct DrawnGame {
    explicit DrawnGame(uint64_t seed) : game(seed) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.app->RunFrame();
            game.app->graphics().DrawFrame();
        }
    }
    Graphics& graphics() { return game.app->graphics(); }
    const std::vector<NullRenderBackend::LineDraw>& Lines() {
        return static_cast<NullRenderBackend&>(graphics().backend()).LinesThisFrame();
    }
    WormManager& arena() { return *game.game().arena; }
    Camera& camera() { return *game.game().camera; }

    test::HeadlessGame game;
};

TEST(DebugViewInMatch, TheMatchRunsTheSameWithTheViewOnOrOff) {
    DrawnGame off(11), on(11);
    ASSERT_TRUE(off.game.ok && on.game.ok);
    off.Frames(30);
    on.Frames(30);
    PressF3();
    on.Frames(1);
    off.Frames(1);
    ASSERT_TRUE(on.game.program->debugView().On());
    ASSERT_FALSE(off.game.program->debugView().On());
    for (int i = 0; i < 6; ++i) {
        off.Frames(100);
        on.Frames(100);
        EXPECT_GT(on.graphics().ViewScale(), 1.5f) << "the picture is drawn far out";
        EXPECT_FLOAT_EQ(on.camera().OrthographicSize(), off.camera().OrthographicSize());
        EXPECT_EQ(on.game.app->scene().StateHash(), off.game.app->scene().StateHash())
            << "after " << 131 + 100 * i << " frames";
    }
    EXPECT_EQ(on.game.app->Stats()["state_hash"], off.game.app->Stats()["state_hash"]);
}

class DebugViewShows : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.game.ok);
        g.Frames(150);  // the near range is worked out once a second
        ASSERT_TRUE(g.arena().playing);
        ASSERT_GT(g.arena().NearBounds.size.x, 0);
        PressF3();
        g.Frames(1);
        ASSERT_TRUE(g.game.program->debugView().On());
    }
    // The closed four-corner stroke of this colour, if the frame drew one.
    const NullRenderBackend::LineDraw* Rect(Color c) {
        for (const auto& l : g.Lines())
            if (l.color == c && l.closed && l.points.size() == 4) return &l;
        return nullptr;
    }
    void ExpectDrawnBox(Color c, const Bounds& b, const char* what) {
        SCOPED_TRACE(what);
        const NullRenderBackend::LineDraw* r = Rect(c);
        ASSERT_TRUE(r);
        Vec3 lo = b.min(), hi = b.max();
        Vec2 want[4] = {
            g.graphics().WorldToDrawn({lo.x, lo.y, 0}), g.graphics().WorldToDrawn({hi.x, lo.y, 0}),
            g.graphics().WorldToDrawn({hi.x, hi.y, 0}), g.graphics().WorldToDrawn({lo.x, hi.y, 0})};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(r->points[i].x, want[i].x, 1e-2) << i;
            EXPECT_NEAR(r->points[i].y, want[i].y, 1e-2) << i;
        }
    }
    DrawnGame g{7};
};

TEST_F(DebugViewShows, TheFourBoxesEveryFrame) {
    WormManager& a = g.arena();
    EXPECT_EQ(a.SpawnBounds.center, a.NearBounds.center);
    EXPECT_GT(a.SpawnBounds.size.x, a.ViewportCol->GetBounds().size.x);
    EXPECT_LT(a.SpawnBounds.size.x, a.NearBounds.size.x);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        ExpectDrawnBox({1, 0, 0, 1}, a.NearBounds, "near range, red");
        ExpectDrawnBox({0, 1, 0, 1}, a.SpawnBounds, "spawn box, green");
        ExpectDrawnBox(Color::White(), a.AreaBounds, "arena, white");
        ExpectDrawnBox({1, 0.9f, 0.2f, 1}, a.ViewportCol->GetBounds(), "view box, yellow");
        g.Frames(1);
    }
}

// The range moves once a second; no outline of an older one may trail behind, however few
// frames a second the machine draws.
TEST_F(DebugViewShows, OnlyTheCurrentNearRangeIsOutlined) {
    g.game.app->time().SetFixedStep(1.0f / 30.0f);
    for (int frame = 0; frame < 130; ++frame) {
        SCOPED_TRACE(frame);
        const Bounds& near = g.arena().NearBounds;
        Vec2 lo = g.graphics().WorldToDrawn(near.min());
        int red = 0;
        for (const auto& l : g.Lines()) {
            if (!(l.color == Color{1, 0, 0, 1})) continue;
            ++red;
            ASSERT_EQ(l.points.size(), 4u);
            EXPECT_NEAR(l.points[0].x, lo.x, 1e-2);
            EXPECT_NEAR(l.points[0].y, lo.y, 1e-2);
        }
        EXPECT_GE(red, 1);
        g.Frames(1);
    }
}

TEST_F(DebugViewShows, TheNearRangeFitsTheScreen) {
    const float s = g.graphics().ViewScale();
    EXPECT_EQ(s, DebugView::FitScale(g.arena().NearBounds, g.camera()));
    const Bounds& near = g.arena().NearBounds;
    Vec2 lo = g.graphics().WorldToDrawn(near.min()), hi = g.graphics().WorldToDrawn(near.max());
    Vec2 screen = g.graphics().ScreenSize();
    // Inside the screen, with the margin around it on the tighter side.
    float fill = std::max((hi.x - lo.x) / screen.x, (hi.y - lo.y) / screen.y);
    EXPECT_NEAR(fill, 1 / 1.2f, 1e-4) << "a fifth of the near range's size left around it";
    Vec2 centre = g.graphics().WorldToDrawn(near.center);
    // Whichever side is tighter decides: the camera's view is 2 x half-height high and
    // aspect times that wide.
    float halfH = g.camera().OrthographicSize(), aspect = g.camera().Aspect();
    EXPECT_NEAR(DebugView::FitScale(Bounds({}, {1, 10 * halfH, 1}), g.camera()), 6, 1e-4);
    EXPECT_NEAR(DebugView::FitScale(Bounds({}, {10 * halfH * aspect, 1, 1}), g.camera()), 6, 1e-4);
    EXPECT_EQ(DebugView::FitScale(Bounds({}, {halfH, halfH, 1}), g.camera()), 1)
        << "never drawn closer than the camera";
    EXPECT_LT(std::abs(centre.x - screen.x / 2), screen.x * (1 - fill) / 2);
    EXPECT_LT(std::abs(centre.y - screen.y / 2), screen.y * (1 - fill) / 2);
}

TEST_F(DebugViewShows, CollidersOnScreenAndOffAgain) {
    const ColliderColors& colors = g.graphics().ColliderPalette();
    int solid = 0, triggers = 0;
    for (const auto& l : g.Lines()) {
        solid += l.color == colors.solid ? 1 : 0;
        triggers += l.color == colors.trigger ? 1 : 0;
    }
    // Food and tails are solid; the worms' head sensors and the viewport trigger are not.
    EXPECT_GT(solid, 20);
    EXPECT_GT(triggers, 2);

    // A worm's tail: a chain of its tail points inside the outline of its width.
    Worm* player = g.arena().PlayerWorm();
    ASSERT_TRUE(player && player->TailCollider);
    physics::Shape tail = player->TailCollider->WorldShape();
    ASSERT_GE(tail.points.size(), 2u);
    Vec2 first = g.graphics().WorldToDrawn({tail.points[0].x, tail.points[0].y, 0});
    bool chain = std::any_of(g.Lines().begin(), g.Lines().end(), [&](const auto& l) {
        return !l.closed && !l.points.empty() && Distance(l.points[0], first) < 1e-2f;
    });
    EXPECT_TRUE(chain);

    PressF3();
    g.Frames(1);
    EXPECT_FALSE(g.game.program->debugView().On());
    EXPECT_EQ(g.graphics().ViewScale(), 1);
    EXPECT_TRUE(g.Lines().empty());
}

}  // namespace
}  // namespace wm
