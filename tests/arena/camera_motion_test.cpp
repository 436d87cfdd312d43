// The arena camera on the real scene: it snaps onto a new target, then closes the smoothed
// frame time's share of the gap each frame, eases its zoom the same way (resizing the
// viewport box), widens the zoom by 1.5 while a zoom-out runs and goes back to the menu view.
#include <gtest/gtest.h>

#include "arena/camera_motion.hpp"
#include "arena/worm_manager.hpp"
#include "content/tuning.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/animator.hpp"
#include "support/match_test.hpp"
#include "worm/generation.hpp"
#include "worm/worm.hpp"

namespace wm {
namespace {

using test::kSplitSmooth;

class CameraMotionTest : public test::MatchTest {
  protected:
    explicit CameraMotionTest(bool autoplay = true)
        : MatchTest({.seed = 71, .autoplay = autoplay}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MatchTest::SetUp());
        motion = g.game().cameraMotion.get();
    }
    bool Animated() const { return camera->object()->GetComponent<Animator>()->Enabled(); }

    CameraMotion* motion = nullptr;
};

TEST_F(CameraMotionTest, ANewTargetTakesTheCameraAtOnceThenItGlidesBySmoothedTime) {
    SceneObject* probe = scene().CreateObject("probe");
    probe->SetPosition({40, -25, 3});
    motion->SetTargetObject(probe);
    EXPECT_EQ(camera->object()->Position(), (Vec3{40, -25, tuning::kCameraZ}));
    EXPECT_EQ(motion->TargetObject(), probe);
    EXPECT_FALSE(Animated()) << "following a target stops the menu drift";

    probe->SetPosition({48, -21, 0});
    Vec3 p = camera->object()->Position();
    for (int frame = 0; frame < 3; ++frame) {
        g.Frames(1);
        // The share of the gap closed each frame is the smoothed frame time.
        p = {p.x + (48 - p.x) * kSplitSmooth, p.y + (-21 - p.y) * kSplitSmooth, p.z};
        EXPECT_NEAR(camera->object()->Position().x, p.x, 1e-4f) << frame;
        EXPECT_NEAR(camera->object()->Position().y, p.y, 1e-4f) << frame;
        EXPECT_EQ(camera->object()->Position().z, tuning::kCameraZ);
    }
}

TEST_F(CameraMotionTest, ZoomTargetsFollowTheLengthAndWidenByOneAndAHalfWhileZoomingOut) {
    EXPECT_EQ(motion->ZoomOutValue, 1.5f);
    motion->SetZoomSize(4.4f);
    EXPECT_EQ(motion->LatestZoomSize, 4.4f);
    EXPECT_EQ(motion->TargetZoomSize, 4.4f);
    motion->StartZoomOut();
    EXPECT_TRUE(motion->ZoomingOut);
    EXPECT_EQ(motion->TargetZoomSize, 4.4f * 1.5f);
    EXPECT_EQ(motion->LatestZoomSize, 4.4f);
    motion->SetZoomSize(5);
    EXPECT_EQ(motion->LatestZoomSize, 5.0f);
    EXPECT_EQ(motion->TargetZoomSize, 7.5f);
    motion->EndZoomOut();
    EXPECT_FALSE(motion->ZoomingOut);
    EXPECT_EQ(motion->TargetZoomSize, 5.0f) << "back to the length's zoom, not the menu's";
    // Both switches start from the length's zoom, whatever the target was meanwhile.
    motion->TargetZoomSize = 8;
    motion->StartZoomOut();
    EXPECT_EQ(motion->TargetZoomSize, 7.5f);
    motion->TargetZoomSize = 8;
    motion->EndZoomOut();
    EXPECT_EQ(motion->TargetZoomSize, 5.0f);

    // The player's length drives the same two fields, widened while zooming out.
    ASSERT_TRUE(player && player->Visible);
    player->Length = 10000;
    player->CalculateSize();
    EXPECT_FLOAT_EQ(motion->LatestZoomSize, 4.2f) << "the zoom at the first bracket's top edge";
    EXPECT_FLOAT_EQ(motion->TargetZoomSize, 4.2f);
    motion->StartZoomOut();
    player->CalculateSize();
    EXPECT_FLOAT_EQ(motion->LatestZoomSize, 4.2f);
    EXPECT_FLOAT_EQ(motion->TargetZoomSize, 4.2f * 1.5f);
}

TEST_F(CameraMotionTest, BackToTheMenuViewAroundTheOrigin) {
    ASSERT_TRUE(player);
    SceneObject* target = motion->TargetObject();
    ASSERT_EQ(target, player->Head());
    motion->TargetZoomSize = 8;
    motion->SetDefault();
    EXPECT_EQ(camera->object()->Position(), (Vec3{0, 0, tuning::kCameraZ}));
    EXPECT_EQ(motion->DefaultZoom, tuning::kMenuZoom) << "the scene's own zoom, taken at start";
    EXPECT_EQ(motion->TargetZoomSize, tuning::kMenuZoom);
    EXPECT_TRUE(Animated());
    EXPECT_EQ(motion->TargetObject(), target) << "the target is left as it is";
}

class MenuCameraTest : public CameraMotionTest {
  protected:
    MenuCameraTest() : CameraMotionTest(false) {}
};

TEST_F(MenuCameraTest, TheZoomEasesBySmoothedTimeAndResizesTheViewportBox) {
    EXPECT_EQ(motion->LatestZoomSize, tuning::kMenuZoom);
    EXPECT_EQ(motion->TargetZoomSize, tuning::kMenuZoom);
    EXPECT_EQ(camera->OrthographicSize(), tuning::kMenuZoom);
    EXPECT_TRUE(Animated());
    motion->TargetZoomSize = 10;
    float o = camera->OrthographicSize();
    const float aspect = 1280.0f / 720.0f;
    for (int frame = 0; frame < 3; ++frame) {
        g.Frames(1);
        o = o + (10 - o) * kSplitSmooth;
        EXPECT_NEAR(camera->OrthographicSize(), o, 1e-5f) << frame;
        Vec2 box = arena->ViewportCol->Size();
        EXPECT_NEAR(box.x, 6 * o, 1e-4f) << frame;
        EXPECT_NEAR(box.y, 6 * o / aspect, 1e-4f) << frame;
    }
    // Without a target nothing zooms out.
    motion->ZoomingOut = true;
    g.Frames(1);
    EXPECT_FALSE(motion->ZoomingOut);
}

}  // namespace
}  // namespace wm
