// Sprite renderers and the camera as the scene draws them.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_factory.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {
namespace {

class RenderSceneTest : public ::testing::Test {
  protected:
    RenderSceneTest() : graphics(backend) {
        SceneServices s;
        s.time = &time;
        s.graphics = &graphics;
        scene = std::make_unique<Scene>(s);
        SceneObject* camObj = scene->CreateObject("camera");
        camObj->SetPosition({10, 5, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(4);
        graphics.SetMainCamera(cam);
    }
    SpriteRenderer* Sprite(Vec3 at) {
        auto sp = std::make_shared<wm::Sprite>();
        sp->texture = backend.CreateTexture(4, 4, nullptr, true);
        SceneObject* o = scene->CreateObject("s");
        o->SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sp);
        return r;
    }
    NullRenderBackend backend{{1280, 720}};
    Graphics graphics;
    Time time;
    std::unique_ptr<Scene> scene;
    Camera* cam = nullptr;
};

TEST_F(RenderSceneTest, CameraConvertsBetweenWorldViewportAndScreen) {
    EXPECT_NEAR(cam->Aspect(), 1280.0f / 720.0f, 1e-6);
    Vec3 s = cam->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 360, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4) << "depth in front of the camera";
    Vec3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
    EXPECT_NEAR(top.y, 9, 1e-4) << "the half-height reaches the top edge";
    EXPECT_NEAR(top.z, 0, 1e-4);
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({13.5f, 2.25f, 0}));
    EXPECT_NEAR(back.x, 13.5f, 1e-3);
    EXPECT_NEAR(back.y, 2.25f, 1e-3);
    EXPECT_NEAR(cam->PixelsPerUnit(), 90, 1e-3);
}

TEST_F(RenderSceneTest, OnlyVisibleActiveEnabledSpritesAreDrawn) {
    Sprite({10, 5, 0});
    Sprite({100, 5, 0});  // far outside the view
    SpriteRenderer* off = Sprite({11, 5, 0});
    off->object()->SetActive(false);
    SpriteRenderer* disabled = Sprite({9, 5, 0});
    disabled->SetEnabled(false);
    graphics.DrawFrame();
    EXPECT_EQ(graphics.LastSpriteCount(), 1u);
}

// A picture that waits for its first draw is painted once it is in view, never while it is
// out of it, and once only however often it is drawn.
TEST_F(RenderSceneTest, APictureWaitingForItsFirstDrawIsMadeWhenInView) {
    int painted = 0;
    auto lazy = [&](Vec3 at) {
        SpritePtr sp = MakeSpriteWhenDrawn(
            backend,
            [&painted] {
                ++painted;
                return Image(8, 8, 0xffffffffu);
            },
            {1, 1}, "lazy");
        SceneObject* o = scene->CreateObject("lazy");
        o->SetPosition(at);
        o->AddComponent<SpriteRenderer>()->SetSprite(sp);
        return sp;
    };
    SpritePtr near = lazy({10, 5, 0});
    SpritePtr far = lazy({100, 5, 0});
    EXPECT_EQ(painted, 0);
    const size_t before = backend.TextureCount();
    graphics.DrawFrame();
    EXPECT_EQ(graphics.LastSpriteCount(), 1u) << "drawn in the very frame it is painted";
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(backend.TextureCount(), before + 1);
    EXPECT_NE(near->texture, 0u);
    EXPECT_EQ(far->texture, 0u) << "out of view: not painted";
    graphics.DrawFrame();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(backend.TextureSize(near->Texture()), (Vec2{8, 8}));
}

TEST_F(RenderSceneTest, TintedMaterialsDrawTwiceColourTimesTint) {
    SpriteRenderer* r = Sprite({10, 5, 0});
    auto m = std::make_shared<Material>();
    m->tinted = true;
    r->SetMaterial(m);
    r->SetColor({1, 0.5f, 0.25f, 1});
    PropertySet p;
    p.SetColor(kTintColor, {0.5f, 0.5f, 0.5f, 0.5f});
    r->SetPropertyBlock(p);
    EXPECT_EQ(r->FinalColor(), (Color{1, 0.5f, 0.25f, 1})) << "a mid-grey tint is neutral";
    p.SetColor(kTintColor, {0.9f, 0.9f, 0.9f, 0.5f});
    r->SetPropertyBlock(p);
    EXPECT_NEAR(r->FinalColor().r, 1.8f, 1e-5) << "a bright tint glows past 1";
    PropertySet back;
    r->GetPropertyBlock(back);
    EXPECT_EQ(back, p);
}

TEST_F(RenderSceneTest, TiledSpritesDrawOnlyTheTilesInView) {
    SpriteRenderer* floor = Sprite({0, 0, 1});
    floor->SetSize({300, 300});
    floor->SetTileSize({5, 5});
    graphics.DrawFrame();
    // The view is 14.2 x 8 units: at most 4 x 3 tiles of 5 units, never the 3600 of the floor.
    EXPECT_GT(graphics.LastSpriteCount(), 0u);
    EXPECT_LE(graphics.LastSpriteCount(), 20u);
}

}  // namespace
}  // namespace wm
