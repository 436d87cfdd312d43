// Sprite renderers and the camera as the scene draws them.
#include <gtest/gtest.h>

#include <optional>

#include "platform/render/camera.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/sprite_factory.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"

namespace wm {
namespace {

// A scene drawn without a window: the fixture wires a null backend, a clock and an orthographic
// camera into it, and each test puts sprites in the scene and checks what the renderers and the
// camera report. The camera stands at (10, 5) with a half-height of 4, so at 1280 x 720 it sees x
// from about 2.9 to 17.1 and y from 1 to 9. Positions in the tests are chosen against that
// rectangle: x 9 to 11 is in view, x 100 is not. Counts come from Graphics after DrawFrame.
class RenderSceneTest : public ::testing::Test {
  protected:
    // Graphics is built from the backend, so the backend has to stay declared above it. The
    // services hold addresses of members, so the scene is declared after those members and is
    // destroyed before them.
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
        // The type is written wm::Sprite because inside this class the plain name finds the helper
        // function instead.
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
    // The camera's own x and y land in the middle of the 1280 x 720 output, and the depth is 0 -
    // (-10) = 10.
    Vec3 s = cam->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 360, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4) << "depth in front of the camera";
    // Viewport y 1 is the top edge, 5 + 4 = 9. The z handed in is a distance from the camera, so
    // 10 brings the point back to world z 0.
    Vec3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
    EXPECT_NEAR(top.y, 9, 1e-4) << "the half-height reaches the top edge";
    EXPECT_NEAR(top.z, 0, 1e-4);
    // The round trip works because the screen point carries its depth in z, which the way back
    // needs to place the point again.
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({13.5f, 2.25f, 0}));
    EXPECT_NEAR(back.x, 13.5f, 1e-3);
    EXPECT_NEAR(back.y, 2.25f, 1e-3);
    // 720 pixels over a view 2 * 4 = 8 units high gives 90.
    EXPECT_NEAR(cam->PixelsPerUnit(), 90, 1e-3);
}

// There is one sprite per reason to be left out. The inactive and the disabled one both stand
// inside the view, so only their own switch can keep them from the count, not their position.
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
    // Hands the sprite back as well as giving it to a renderer, so the test can look at its
    // texture id before and after a frame.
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
    // Making the sprite and setting it on a renderer must not paint it; only a draw may.
    EXPECT_EQ(painted, 0);
    // Taken after both sprites exist, so the one extra texture counted below can only come from
    // the frame.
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

// A tinted material multiplies the renderer's colour by twice the tint. A tint of 0.5 therefore
// changes nothing, and 0.9 on a red of 1 gives 2 * 0.9 = 1.8, which must not be clamped to 1.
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

// The tint a renderer draws with is the set's "_TintColor" wherever it stands among the set's
// colours, however it was put there, and none once the set is cleared.
TEST_F(RenderSceneTest, TheTintIsTheSetsTintColourWhereverItStands) {
    // These are static so that the lambdas below can name them without capturing; a lambda with a
    // capture would not convert to the plain function pointers in Case. Both tints have alpha 0.5,
    // which doubles to the alpha of 1 expected at the end.
    static const Color other{0.1f, 0.2f, 0.3f, 0.4f}, first{0.7f, 0.7f, 0.7f, 0.5f},
        later{0.9f, 0.8f, 0.6f, 0.5f};
    struct Case {
        const char* how;
        void (*fill)(PropertySet& p);
        void (*named)(PropertySet& p);  // the same set, every colour by its name
        std::optional<Color> tint;      // none: the renderer keeps the one it had
    } cases[] = {
        {"set as a tint", [](PropertySet& p) { p.SetTint(later); },
         [](PropertySet& p) { p.SetColor(kTintColor, later); }, later},
        {"named, after another colour, then set again as a tint",
         [](PropertySet& p) {
             // The tint colour is already in the set, in second place, when SetTint comes. It has
             // to replace that value, not add an entry of its own.
             p.SetColor("_Other", other);
             p.SetColor(kTintColor, first);
             p.SetTint(later);
         },
         [](PropertySet& p) {
             p.SetColor("_Other", other);
             p.SetColor(kTintColor, later);
         },
         later},
        {"set as a tint, then named",
         [](PropertySet& p) {
             // The reverse route: SetTint makes the entry, and the later call by name must find
             // and change that same one.
             p.SetTint(first);
             p.SetColor("_Other", other);
             p.SetColor(kTintColor, later);
         },
         [](PropertySet& p) {
             p.SetColor(kTintColor, later);
             p.SetColor("_Other", other);
         },
         later},
        {"cleared, then another colour",
         [](PropertySet& p) {
             // Clear must also forget the tint, or the old one would still be reported by Tint()
             // although the set no longer has that colour.
             p.SetTint(first);
             p.Clear();
             p.SetColor("_Other", other);
         },
         [](PropertySet& p) { p.SetColor("_Other", other); }, std::nullopt},
    };
    const Color before{0.5f, 0.5f, 0.5f, 0.5f};
    for (const auto& k : cases) {
        SpriteRenderer* r = Sprite({10, 5, 0});
        auto m = std::make_shared<Material>();
        m->tinted = true;
        r->SetMaterial(m);
        PropertySet start;
        start.SetColor(kTintColor, before);
        // Gives the renderer a known tint first. The cleared case hands over a set without one,
        // and the renderer must then go on with this: 2 * 0.5 = 1 in each channel.
        r->SetPropertyBlock(start);
        PropertySet p, named;
        k.fill(p);
        k.named(named);
        r->SetPropertyBlock(p);
        const Color t = k.tint.value_or(before);
        // For the later tint this is 1.8, 1.6, 1.2 with alpha 1. The renderer's own colour is left
        // at its default, so the doubled tint shows unchanged.
        EXPECT_EQ(r->FinalColor(), (Color{2 * t.r, 2 * t.g, 2 * t.b, 1})) << k.how;
        // The lookup by name and the direct tint accessor must agree, including on there being no
        // tint at all.
        EXPECT_EQ(p.GetColor(kTintColor), k.tint) << k.how;
        EXPECT_EQ(p.Tint(), k.tint) << k.how;
        PropertySet copy;
        r->GetPropertyBlock(copy);
        // Compares what the renderer gives back with the set built by names only, so the route by
        // which a colour got in leaves no trace.
        EXPECT_EQ(copy, named) << k.how;
        // Tints the copy that came out of the renderer, to show that it still knows where its tint
        // stands, or that it has none yet. The other colour must stay as it was.
        copy.SetTint(first);
        EXPECT_EQ(copy.GetColor(kTintColor), first) << k.how << ", then tinted again";
        EXPECT_EQ(copy.GetColor("_Other"), named.GetColor("_Other")) << k.how;
    }
}

// One set handed to a renderer again and again, as a worm hands its set to every segment: the
// renderer holds the set as it stands each time, its names included.
TEST_F(RenderSceneTest, ASetHandedOnAgainIsHeldAsItNowStands) {
    SpriteRenderer* r = Sprite({10, 5, 0});
    PropertySet p;
    p.SetTint({0.1f, 0.1f, 0.1f, 1});
    // The steps build on each other: each changes the set the previous one left. They cover a new
    // value under the same names, a new name, the same names in another order, and wholly
    // different names.
    struct Step {
        const char* what;
        void (*change)(PropertySet& p);
    } steps[] = {
        {"the tint changed",
         [](PropertySet& p) {
             p.SetTint({0.2f, 0.3f, 0.4f, 1});
         }},
        {"a colour added",
         [](PropertySet& p) {
             p.SetColor("_Other", {0.5f, 0.6f, 0.7f, 1});
         }},
        {"the added colour changed",
         [](PropertySet& p) {
             p.SetColor("_Other", {1, 0, 0, 1});
         }},
        {"cleared and filled anew in the other order",
         [](PropertySet& p) {
             // After this the set has the same two names as before but in swapped order, so a
             // renderer that kept the old names and took only the new values would mix the two
             // colours up.
             p.Clear();
             p.SetColor("_Other", {0, 1, 0, 1});
             p.SetTint({0.9f, 0.9f, 0.9f, 1});
         }},
        {"replaced by a set moved in",
         [](PropertySet& p) {
             PropertySet fresh;
             fresh.SetColor("_Third", {0, 0, 1, 1});
             p = std::move(fresh);
             // The state a move leaves behind is what this looks at.
             PropertySet left;
             left = std::move(fresh);  // NOLINT(bugprone-use-after-move)
             EXPECT_TRUE(left.Empty()) << "a set moved from holds nothing";
         }},
    };
    // Handed over once before the loop, so that even the first step is a repeated handover.
    r->SetPropertyBlock(p);
    for (const auto& k : steps) {
        k.change(p);
        r->SetPropertyBlock(p);
        PropertySet held;
        r->GetPropertyBlock(held);
        EXPECT_EQ(held, p) << k.what;
        // Looks at every name used in any step, so a name that should have gone, such as the tint
        // after the last step, would be noticed if the renderer still held it.
        for (const char* n : {kTintColor, "_Other", "_Third"})
            EXPECT_EQ(held.GetColor(n), p.GetColor(n)) << k.what << ": " << n;
    }
    // A set moved from, by construction or assignment, holds the names it is handed again.
    PropertySet built(std::move(p));
    // Here p has just been moved from. Assigning to it must bring back names as well as values.
    p = built;
    EXPECT_EQ(p, built);
    PropertySet assigned;
    assigned = std::move(built);
    built = assigned;
    EXPECT_EQ(built, assigned);
    // The blue set in the last step has gone from p to built, to assigned and back to built
    // without loss.
    EXPECT_EQ(built.GetColor("_Third"), (Color{0, 0, 1, 1}));
}

TEST_F(RenderSceneTest, TiledSpritesDrawOnlyTheTilesInView) {
    // The floor's centre at (0, 0) is itself outside the view, although the floor covers all of
    // it. Leaving sprites out by their centre alone would draw nothing here.
    SpriteRenderer* floor = Sprite({0, 0, 1});
    floor->SetSize({300, 300});
    floor->SetTileSize({5, 5});
    graphics.DrawFrame();
    // The view is 14.2 x 8 units: at most 4 x 3 tiles of 5 units, never the 3600 of the floor.
    EXPECT_GT(graphics.LastSpriteCount(), 0u);
    // Twenty leaves some room above the 12 tiles that can touch the view, yet is far below the
    // whole floor of 60 x 60.
    EXPECT_LE(graphics.LastSpriteCount(), 20u);
}

}  // namespace
}  // namespace wm
