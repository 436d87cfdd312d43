// The engine's side of the debug view: collider outlines, the drawing-time view scale and
// the strokes a frame hands to the backend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/collider_draw.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {
namespace {

// Projects p onto the line through a and b, then clamps the parameter to 0..1 so that past an end
// the distance is measured to that end. For p = (-2, 0) and the segment (0, 0) to (8, 0), t is -16
// / 64 = -0.25, clamped to 0, which gives 2. The points a and b must differ, or the division is by
// zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
    return Distance(p, a + ab * t);
}

TEST(ColliderOutline, ShapesBecomeTheirOutlines) {
    const Color c{0.1f, 0.2f, 0.3f, 0.8f};
    std::vector<DebugPath> out;

    OutlineShape(physics::MakeCircle({3, -2}, 1.5f), c, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].closed);
    EXPECT_EQ(out[0].color, c);
    ASSERT_EQ(out[0].points.size(), size_t(kDebugRingSegments));
    // The ring starts at angle zero, so its first point lies one radius to the right of the
    // centre: 3 + 1.5 = 4.5.
    EXPECT_NEAR(out[0].points[0].x, 4.5f, 1e-5);
    EXPECT_NEAR(out[0].points[0].y, -2, 1e-5);
    for (Vec2 p : out[0].points) EXPECT_NEAR(Distance(p, {3, -2}), 1.5f, 1e-5);

    out.clear();
    OutlineShape(physics::MakeBox({1, 1}, {2, 0.5f}, 90), c, out);
    ASSERT_EQ(out.size(), 1u);
    // The second argument of MakeBox holds half extents. The local corner (-2, -0.5) turned by 90
    // degrees becomes (0.5, -2), and adding the centre (1, 1) gives (1.5, -1). The other corners
    // follow counter-clockwise.
    const Vec2 corners[] = {{1.5f, -1}, {1.5f, 3}, {0.5f, 3}, {0.5f, -1}};
    ASSERT_EQ(out[0].points.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[0].points[i].x, corners[i].x, 1e-5) << i;
        EXPECT_NEAR(out[0].points[i].y, corners[i].y, 1e-5) << i;
    }

    // A wall-like chain: the centre line at half strength, then the outline its edge radius
    // sweeps, which runs exactly one radius from the chain all round.
    out.clear();
    std::vector<Vec2> chain{{0, 0}, {4, 0}, {4, 0}, {8, 0}};  // a repeated point is skipped
    OutlineShape(physics::MakePolyline(chain, 2), c, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FALSE(out[0].closed);
    EXPECT_EQ(out[0].points, (std::vector<Vec2>{{0, 0}, {4, 0}, {8, 0}}));
    // Half of the 0.8 alpha passed in; the hull below keeps the full colour.
    EXPECT_FLOAT_EQ(out[0].color.a, 0.4f);
    const DebugPath& hull = out[1];
    EXPECT_TRUE(hull.closed);
    EXPECT_EQ(hull.color, c);
    // Three points offset to one side of the chain, 11 for the far cap, three for the way back and
    // 11 for the near cap. The repeated chain point adds nothing here either. Index 5 is the
    // middle of a cap's 11 points, so it is the cap's tip: 8 + 2 = 10 at one end and 0 - 2 = -2 at
    // the other.
    ASSERT_EQ(hull.points.size(), 3 + 11 + 3 + 11u);
    EXPECT_EQ(hull.points[0], Vec2(0, 2));
    EXPECT_EQ(hull.points[2], Vec2(8, 2));
    EXPECT_NEAR(hull.points[3 + 5].x, 10, 1e-5) << "the far cap reaches one radius ahead";
    EXPECT_NEAR(hull.points[3 + 11 + 3 + 5].x, -2, 1e-5) << "and the near cap one behind";
    for (Vec2 p : hull.points) EXPECT_NEAR(SegmentDistance(p, {0, 0}, {8, 0}), 2, 1e-5);

    // Without an edge radius only the chain; a lone point with one is a disc.
    out.clear();
    OutlineShape(physics::MakePolyline({{0, 0}, {1, 1}}, 0), c, out);
    EXPECT_EQ(out.size(), 1u);
    out.clear();
    OutlineShape(physics::MakePolyline({{5, 5}}, 0.5f), c, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].points.size(), size_t(kDebugRingSegments));
}

// A scene with one orthographic camera at (10, 5), drawn into a backend that records strokes
// instead of showing them. The view is 8 units high and about 14.2 wide, so it spans x from about
// 2.9 to 17.1 and y from 1 to 9. World point (10, 5) lands on the output's centre, (640, 360).
class DebugViewEngine : public ::testing::Test {
  protected:
    DebugViewEngine() : graphics(backend) {
        time.SetFixedStep(1.0f / 60.0f);
        SceneServices s;
        s.time = &time;
        s.graphics = &graphics;
        scene = std::make_unique<Scene>(s);
        SceneObject* camObj = scene->CreateObject("camera");
        camObj->SetPosition({10, 5, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(4);  // 90 pixels per unit on 1280x720
        graphics.SetMainCamera(cam);
    }
    SceneObject* Circle(Vec2 at, float r) {
        SceneObject* o = scene->CreateObject("c");
        o->SetPosition({at.x, at.y, 0});
        o->AddComponent<CircleCollider>()->SetRadius(r);
        return o;
    }
    // The strokes of the frame drawn last, in order.
    const std::vector<NullRenderBackend::LineDraw>& Lines() { return backend.LinesThisFrame(); }

    // Declaration order matters: graphics is built from backend, and the scene is handed pointers
    // to time and graphics. Members are destroyed in reverse, so the scene goes before the things
    // it points to.
    NullRenderBackend backend{{1280, 720}};
    Graphics graphics;
    Time time;
    std::unique_ptr<Scene> scene;
    Camera* cam = nullptr;
};

TEST_F(DebugViewEngine, CollidersInViewAreOutlinedAndTheWorldIsLeftAlone) {
    SceneObject* solid = Circle({10, 5}, 1);
    Circle({12, 6}, 0.5f)->GetComponent<CircleCollider>()->SetTrigger(true);
    Circle({40, 5}, 1);                    // outside the view
    Circle({11, 4}, 1)->SetActive(false);  // takes no part in physics
    SceneObject* box = scene->CreateObject("b");
    box->SetPosition({8, 5, 0});
    box->AddComponent<BoxCollider>()->SetSize({1, 1});
    // The box at (8, 5) is well inside the view, so being disabled is the only thing that keeps it
    // out of the result.
    box->GetComponent<BoxCollider>()->SetEnabled(false);

    std::vector<DebugPath> out;
    ColliderColors colors;
    OutlineColliders(scene->physics(), graphics.DrawnView(), colors, out);
    // Of the five colliders only the first two remain, in the order they were created.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].color, colors.solid);
    EXPECT_EQ(out[1].color, colors.trigger);
    EXPECT_NEAR(out[1].points[0].x, 12.5f, 1e-5);

    // The outline follows the object at once, but the collision world keeps the shape it
    // had until physics itself catches up.
    auto* circle = solid->GetComponent<CircleCollider>();
    // The proxy and its centre are read before the move, so the last check compares the world's
    // shape with its state from before SetPosition.
    physics::ProxyId id = circle->Proxy();
    Vec2 before = scene->physics().world().GetShape(id).center;
    solid->SetPosition({11, 5, 0});
    // Emptied first so that out[0] can only come from the second call; the new first point is 11 +
    // 1 = 12.
    out.clear();
    OutlineColliders(scene->physics(), graphics.DrawnView(), colors, out);
    EXPECT_NEAR(out[0].points[0].x, 12, 1e-5);
    EXPECT_EQ(scene->physics().world().GetShape(id).center, before);
}

TEST_F(DebugViewEngine, ViewScaleMagnifiesOnlyWhileDebugDrawingIsOn) {
    graphics.SetDebugViewScale(2);
    EXPECT_EQ(graphics.ViewScale(), 1) << "no category on: the picture is the camera's";
    // One unit right and one up from the camera is 90 pixels each way: 640 + 90 and 360 + 90.
    // Drawn y grows upwards.
    EXPECT_EQ(graphics.WorldToDrawn({11, 6, 0}), Vec2(730, 450));

    graphics.SetDebugDraw(DebugDraw::Bounds, true);
    EXPECT_EQ(graphics.ViewScale(), 2);
    // A view scale of 2 shows twice the world in each direction, so a unit shrinks to 45 pixels:
    // 640 + 45 and 360 + 45.
    EXPECT_EQ(graphics.WorldToDrawn({11, 6, 0}), Vec2(685, 405));
    Bounds view = graphics.DrawnView();
    EXPECT_EQ(view.center, Vec3(10, 5, 0));
    EXPECT_NEAR(view.size.x, 2 * 1280.0f / 90, 1e-4);
    EXPECT_NEAR(view.size.y, 16, 1e-4);
    EXPECT_EQ(cam->OrthographicSize(), 4) << "the camera is not touched";

    // A sprite 1.5 view-heights above the camera shows only in the magnified picture.
    auto sp = std::make_shared<Sprite>();
    sp->texture = backend.CreateTexture(4, 4, nullptr, true);
    SceneObject* o = scene->CreateObject("s");
    // The sprite sits 6 units above the camera's y of 5. The plain view reaches 4 units up and the
    // scaled one 8, so the sprite is counted only while a category is on.
    o->SetPosition({10, 11, 0});
    o->AddComponent<SpriteRenderer>()->SetSprite(sp);
    graphics.DrawFrame();
    EXPECT_EQ(graphics.LastSpriteCount(), 1u);
    graphics.SetDebugDraw(DebugDraw::Bounds, false);
    graphics.DrawFrame();
    EXPECT_EQ(graphics.LastSpriteCount(), 0u);

    // Zero, negative and NaN scales all give 1, not the earlier 2. Bounds was switched off above,
    // so each pass switches it on; otherwise the 1 could come from debug drawing being off.
    for (float bad : {0.0f, -3.0f, std::nanf("")}) {
        graphics.SetDebugViewScale(bad);
        graphics.SetDebugDraw(DebugDraw::Bounds, true);
        EXPECT_EQ(graphics.ViewScale(), 1) << bad;
    }
}

TEST_F(DebugViewEngine, CategoriesAreRegisteredByNameAndSwitchOnTheirOwn) {
    EXPECT_EQ(graphics.DebugCategoryNamed("Colliders"), DebugDraw::Colliders);
    EXPECT_EQ(graphics.DebugCategoryNamed("Bounds"), DebugDraw::Bounds);
    const DebugCategory nearRange = graphics.DebugCategoryNamed("Near range");
    const DebugCategory spawn = graphics.DebugCategoryNamed("Spawn box");
    // The two built-in categories come first, so new names take bits from 2 upwards in the order
    // they are first asked for.
    EXPECT_EQ(nearRange.bit, 1u << 2);
    EXPECT_EQ(spawn.bit, 1u << 3);
    EXPECT_EQ(graphics.DebugCategoryNamed("Near range"), nearRange) << "one name, one category";

    graphics.SetDebugDraw(nearRange, true);
    EXPECT_TRUE(graphics.DebugDrawOn(nearRange));
    for (DebugCategory off : {spawn, DebugDraw::Colliders, DebugDraw::Bounds})
        EXPECT_FALSE(graphics.DebugDrawOn(off)) << off.bit;
    // Both strokes are queued in the same place, and only the colour tells which one reached the
    // backend.
    graphics.DrawLine({10, 5, 0}, {11, 5, 0}, Color::Black(), spawn);
    graphics.DrawLine({10, 5, 0}, {11, 5, 0}, Color::White(), nearRange);
    graphics.DrawFrame();
    ASSERT_EQ(Lines().size(), 1u) << "a stroke of a category that is off is dropped";
    EXPECT_EQ(Lines()[0].color, Color::White());

    // Another picture (another window, another test) names its own categories.
    NullRenderBackend otherBackend{{640, 360}};
    Graphics other(otherBackend);
    // The same name had bit 3 in the first Graphics. A category is therefore valid only for the
    // Graphics that handed it out.
    EXPECT_EQ(other.DebugCategoryNamed("Spawn box").bit, 1u << 2);
    EXPECT_FALSE(other.AnyDebugDraw());

    // Thirty-two in all; past that the empty category, which no switch turns on.
    for (int i = 4; i < 32; ++i)
        EXPECT_EQ(graphics.DebugCategoryNamed("extra " + std::to_string(i)).bit, 1u << i);
    const DebugCategory none = graphics.DebugCategoryNamed("one too many");
    EXPECT_EQ(none.bit, 0u);
    EXPECT_EQ(graphics.DebugCategoryNamed("extra 31").bit, 1u << 31) << "the names are kept";
    // The one category still on has to go off first, or AnyDebugDraw would be true whatever the
    // empty category did.
    graphics.SetDebugDraw(nearRange, false);
    graphics.SetDebugDraw(none, true);
    EXPECT_FALSE(graphics.DebugDrawOn(none));
    EXPECT_FALSE(graphics.AnyDebugDraw());
}

// Counts its calls and, from inside the frame, sets the view scale and draws one rectangle, so a
// test can see when painters run and which scale their strokes get.
struct RecordingPainter : DebugPainter {
    void PaintDebug(Graphics& g) override {
        ++calls;
        g.SetDebugViewScale(scale);
        // Centred on the camera and 2 units wide. At scale 2 its corners lie 45 pixels either side
        // of (640, 360): 595 to 685 across and 315 to 405 up.
        g.DrawRect({10, 5, 0}, {2, 2, 0}, Color::White(), what);
    }
    DebugCategory what;
    int calls = 0;
    float scale = 1;
};

TEST_F(DebugViewEngine, FrameStrokesCollidersThenPaintersThroughTheScaledView) {
    Circle({10, 5}, 1);
    const DebugCategory mine = graphics.DebugCategoryNamed("Near range");
    RecordingPainter painter;
    painter.what = mine;
    painter.scale = 2;
    graphics.Register(&painter);

    graphics.DrawFrame();
    EXPECT_EQ(painter.calls, 0) << "painters rest while the view is off";
    EXPECT_TRUE(Lines().empty());

    graphics.SetDebugDraw(mine, true);
    graphics.DrawFrame();
    EXPECT_EQ(painter.calls, 1);
    ASSERT_EQ(Lines().size(), 1u) << "colliders only with their own category";
    // The scale the painter sets holds for the frame it paints: 45 pixels per unit.
    EXPECT_EQ(Lines()[0].points,
              (std::vector<Vec2>{{595, 315}, {685, 315}, {685, 405}, {595, 405}}));
    EXPECT_TRUE(Lines()[0].closed);

    graphics.SetDebugDraw(DebugDraw::Colliders, true);
    // The last argument is the number of frames the stroke lives. It is queued before DrawFrame
    // runs the painter, so it comes ahead of the painter's rectangle.
    graphics.DrawLine({10, 5, 0}, {11, 5, 0}, Color::Black(), mine, 2);
    graphics.DrawFrame();
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[0].color, graphics.ColliderPalette().solid) << "colliders underneath";
    EXPECT_EQ(Lines()[0].points.size(), size_t(kDebugRingSegments));
    EXPECT_NEAR(Lines()[0].points[0].x, 640 + 45, 1e-3);
    EXPECT_EQ(Lines()[1].color, Color::Black()) << "queued strokes in order of queueing";
    EXPECT_EQ(Lines()[2].color, Color::White());

    graphics.DrawFrame();
    ASSERT_EQ(Lines().size(), 3u) << "a stroke of two frames is still there";
    EXPECT_EQ(Lines()[1].color, Color::Black());
    graphics.DrawFrame();
    // The two-frame line has run out; the collider ring and the rectangle, which the painter draws
    // anew each frame, remain.
    EXPECT_EQ(Lines().size(), 2u);

    // The painter is a local while graphics belongs to the fixture and outlives it, so it must be
    // unregistered before the test ends.
    graphics.Unregister(&painter);
    graphics.DrawFrame();
    // Four frames were drawn with a category on and the painter registered. The first frame and
    // the last one do not count.
    EXPECT_EQ(painter.calls, 4);
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
}  // namespace wm
