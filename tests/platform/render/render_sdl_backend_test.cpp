// Drawing through the SDL backend into a hidden window and reading the pixels back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "offscreen_window.hpp"
#include "platform/render/image.hpp"

namespace wm {
namespace {

// Draws with the SDL backend and checks the pixels that come out. A test makes its textures, calls
// Begin to clear, draws sprites, rectangles or lines, and reads single pixels with PixelAt, where
// y counts up from the bottom. Expected positions follow from centre and size: a sprite 10 wide at
// x 30 covers pixels 25 to 34. Textures made through the helpers are remembered and destroyed
// after the test, and a frame left open by a test is ended there too.
class RenderSdlBackend : public test::OffscreenRender {
  protected:
    void TearDown() override {
        // Without a backend no texture was made, so this loop is empty and B() is not touched.
        for (TextureId t : made_) B().DestroyTexture(t);
        if (backend_) B().EndFrame();
    }
    // The pixels run row by row from the top and must number w * h, since only the pointer is
    // passed on.
    TextureId Make(int w, int h, std::vector<uint32_t> px, bool smooth = false) {
        TextureId t = B().CreateTexture(w, h, px.data(), smooth);
        made_.push_back(t);
        return t;
    }
    TextureId White() { return Make(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu)); }
    static SpriteDraw At(TextureId t, Vec2 c, Vec2 size, float angle = 0,
                         Color color = Color::White()) {
        SpriteDraw d;
        d.texture = t;
        d.center = c;
        d.size = size;
        d.angleDeg = angle;
        d.color = color;
        return d;
    }
    std::vector<TextureId> made_;
};

constexpr uint32_t kRed = PackRgba8(255, 0, 0, 255), kGreen = PackRgba8(0, 255, 0, 255),
                   kBlue = PackRgba8(0, 0, 255, 255), kBlack = PackRgba8(0, 0, 0, 255);

// Compares the four channels one by one, as a difference of the packed numbers would be ruled by
// the highest byte. The casts to int come before the subtraction so that it can go below zero
// instead of wrapping.
bool Near(uint32_t a, uint32_t b, int tol = 3) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > tol) return false;
    return true;
}

TEST_F(RenderSdlBackend, OutputSizeIsTheDrawable) {
    EXPECT_EQ(B().OutputSize(), Vec2(kW, kH));
    EXPECT_EQ(B().TextureSize(White()), Vec2(4, 4));
}

TEST_F(RenderSdlBackend, OriginIsBottomLeftWithYUp) {
    TextureId t = White();
    Begin();
    B().DrawSprite(At(t, {30, 20}, {10, 10}, 0, {1, 0, 0, 1}));
    EXPECT_EQ(PixelAt(30, 20), kRed);
    // The square covers 25 up to but not including 35 across, and 15 up to 25 in height. So pixel
    // 25 is in and 24 is out on the left, while pixel row 25 is already above it.
    EXPECT_EQ(PixelAt(25, 15), kRed);  // bottom-left pixel of the square
    EXPECT_EQ(PixelAt(24, 20), kBlack);
    EXPECT_EQ(PixelAt(30, 25), kBlack);
    EXPECT_EQ(PixelAt(30, kH - 1 - 20), kBlack);  // where a y-down convention would put it
}

TEST_F(RenderSdlBackend, RotationIsCounterClockwise) {
    // Left half red, right half green: the green end shows where local +x went.
    TextureId t = Make(8, 1, {kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen});
    // The sample points lie 12 pixels from the centre, well inside each half of the 40 pixel
    // sprite. 450 degrees must look the same as 90.
    struct Case {
        float angle;
        Vec2 green, red;
    } cases[] = {
        {0, {92, 60}, {68, 60}},   {90, {80, 72}, {80, 48}},  {-90, {80, 48}, {80, 72}},
        {180, {68, 60}, {92, 60}}, {450, {80, 72}, {80, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Begin();
        B().DrawSprite(At(t, {80, 60}, {40, 4}, c.angle));
        EXPECT_EQ(PixelAt(int(c.green.x), int(c.green.y)), kGreen);
        EXPECT_EQ(PixelAt(int(c.red.x), int(c.red.y)), kRed);
        B().EndFrame();
    }
    // A thin sprite turned a quarter becomes vertical.
    Begin();
    // Turned, it covers y 40 to 80 and only x 79 to 81. Pixel (98, 60) would be covered if the
    // rotation were ignored.
    B().DrawSprite(At(White(), {80, 60}, {40, 2}, 90));
    EXPECT_NE(PixelAt(80, 78), kBlack);
    EXPECT_EQ(PixelAt(98, 60), kBlack);
}

TEST_F(RenderSdlBackend, TextureTopRowIsDrawnOnTop) {
    TextureId t = Make(1, 2, {kBlue, kRed});
    Begin();
    // The sprite covers y 32 to 48, so its halves meet at 40: row 44 is in the upper one and row
    // 35 in the lower.
    B().DrawSprite(At(t, {40, 40}, {8, 16}));
    EXPECT_EQ(PixelAt(40, 44), kBlue);
    EXPECT_EQ(PixelAt(40, 35), kRed);
}

TEST_F(RenderSdlBackend, ColoursAboveOneBrighten) {
    TextureId grey = Make(1, 1, {PackRgba8(100, 100, 100, 255)});
    // The grey is 100, so a factor of 1.5 gives 150 and 3 stops at 255. Alpha 0.5 halves the
    // doubled 200 back to 100 over black. Additive draws add to a background of 0.2 * 255 = 51:
    // 200 + 51 = 251 and 50 + 51 = 101.
    struct Case {
        Color color;
        BlendMode blend;
        Color clear;
        int expect;  // red channel
    } cases[] = {
        {{1, 1, 1, 1}, BlendMode::Alpha, Color::Black(), 100},
        {{1.5f, 1.5f, 1.5f, 1}, BlendMode::Alpha, Color::Black(), 150},
        {{2, 2, 2, 1}, BlendMode::Alpha, Color::Black(), 200},
        {{3, 3, 3, 1}, BlendMode::Alpha, Color::Black(), 255},
        {{2, 2, 2, 0.5f}, BlendMode::Alpha, Color::Black(), 100},
        {{2, 2, 2, 1}, BlendMode::Additive, {0.2f, 0.2f, 0.2f, 1}, 251},
        {{0.5f, 0.5f, 0.5f, 1}, BlendMode::Additive, {0.2f, 0.2f, 0.2f, 1}, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.color.r << " blend " << int(c.blend));
        Begin(c.clear);
        SpriteDraw d = At(grey, {50, 50}, {10, 10}, 0, c.color);
        d.blend = c.blend;
        B().DrawSprite(d);
        EXPECT_NEAR(int(ChannelR(PixelAt(50, 50))), c.expect, 3);
        B().EndFrame();
    }
}

TEST_F(RenderSdlBackend, SoftEdgesShowNeitherFringesNorHiddenColour) {
    // Opaque white next to a fully transparent red texel, magnified with filtering. Straight
    // alpha would darken the blend over white; red that no one can see must never show.
    if (!B().Premultiplied()) GTEST_SKIP() << B().Name() << " blends straight alpha";
    // Halfway between the texels straight filtering gives green 127 at alpha 0.5, which over white
    // comes to about 191. With the colour multiplied by alpha beforehand the hidden red counts as
    // nothing, and the sum stays at 255.
    TextureId t = Make(2, 1, {0xFFFFFFFFu, PackRgba8(255, 0, 0, 0)}, true);
    Begin(Color::White());
    B().DrawSprite(At(t, {80, 60}, {80, 10}));
    ReadBack();
    for (int x = 40; x < 120; ++x) EXPECT_GE(int(ChannelG(PixelAt(x, 60))), 252) << x;
    B().EndFrame();
    Begin();
    B().DrawSprite(At(t, {80, 60}, {80, 10}));
    for (int x = 40; x < 120; ++x) {
        uint32_t p = PixelAt(x, 60);
        // Over black only the white texel may contribute, so red and green fade together. Any of
        // the hidden red would lift red above green.
        EXPECT_NEAR(int(ChannelR(p)), int(ChannelG(p)), 2) << x;
    }
    B().EndFrame();
    TextureId half = Make(1, 1, {PackRgba8(255, 255, 255, 128)});
    Begin();
    B().DrawSprite(At(half, {20, 20}, {8, 8}));
    // Alpha must be applied once: 255 * 128 / 255 = 128. Applied twice it would leave about 64.
    EXPECT_NEAR(int(ChannelR(PixelAt(20, 20))), 128, 2);
}

TEST_F(RenderSdlBackend, FlatQuadsAndRectsBlendTheirAlpha) {
    Begin({0, 0, 1, 1});
    // The second point is the opposite corner, not a size: pixel 31 must still be background. Half
    // red over blue gives about 128 of each.
    B().FillRect({10, 10}, {30, 30}, {1, 0, 0, 0.5f});
    // Texture 0 draws a plain coloured quad. Turned by 45 degrees its corner reaches 7.07 above
    // the centre instead of 5.
    B().DrawSprite(At(0, {60, 20}, {10, 10}, 45, {0, 1, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(20, 20), PackRgba8(128, 0, 128, 255)));
    EXPECT_EQ(PixelAt(31, 20), kBlue);
    EXPECT_EQ(PixelAt(60, 20), kGreen);
    EXPECT_EQ(PixelAt(60, 25), kGreen);  // above the unrotated square: turned 45 degrees
}

TEST_F(RenderSdlBackend, LaterDrawsCoverEarlierAcrossBatches) {
    TextureId red = Make(1, 1, {kRed}), green = Make(1, 1, {kGreen});
    Begin();
    // Three squares on one centre, 20, 10 and 4 wide. Pixel 40 shows the last, 44 the middle one
    // and 48 the first, so the order has to hold across the texture changes and across both draw
    // calls.
    SpriteDraw a = At(red, {40, 40}, {20, 20}), b = At(green, {40, 40}, {10, 10});
    SpriteDraw c = At(red, {40, 40}, {4, 4});
    B().DrawSprite(a);
    SpriteDraw rest[] = {b, c};
    B().DrawSprites(rest, 2);
    EXPECT_EQ(PixelAt(40, 40), kRed);
    EXPECT_EQ(PixelAt(44, 40), kGreen);
    EXPECT_EQ(PixelAt(48, 40), kRed);
    // A texture updated mid-frame leaves the draws queued before it as they were.
    B().DrawSprite(At(red, {100, 40}, {10, 10}));
    std::vector<uint32_t> px{kBlue};
    // The sprite at x 100 is already queued with this texture. It has to be drawn with the old red
    // pixels before they are replaced.
    B().UpdateTexture(red, px.data());
    B().DrawSprite(At(red, {120, 40}, {10, 10}));
    // More was drawn after this frame's first pixels were looked at, so the picture is read anew.
    ReadBack();
    EXPECT_EQ(PixelAt(100, 40), kRed);
    EXPECT_EQ(PixelAt(120, 40), kBlue);
}

TEST_F(RenderSdlBackend, OnlyATextureChangeBreaksABatch) {
    if (!B().Premultiplied()) GTEST_SKIP() << B().Name() << " blends straight alpha";
    TextureId a = White(), b = White();
    // Draws 50 sprites in one call and returns the frame's numbers. Flush comes first so that the
    // last batch, still waiting, is counted as well.
    auto run = [&](auto make) {
        std::vector<SpriteDraw> draws;
        for (int i = 0; i < 50; ++i) draws.push_back(make(i));
        Begin();
        B().DrawSprites(draws.data(), draws.size());
        B().Flush();
        return B().Stats();
    };
    Vec2 p{80, 60}, s{8, 8};
    EXPECT_EQ(run([&](int i) { return At(a, p, s, float(i)); }).batches, 1u);
    // The two textures alternate, so every sprite differs from the one before it and sorting or
    // merging across them is not expected.
    EXPECT_EQ(run([&](int i) { return At(i % 2 ? a : b, p, s); }).batches, 50u);
    // Brightened and additive sprites, mixed with plain ones, stay in one batch.
    SdlDrawStats mixed = run([&](int i) {
        SpriteDraw d = At(a, p, s, 0, {i % 3 ? 2.0f : 1.0f, 1, 1, 1});
        d.blend = i % 2 ? BlendMode::Additive : BlendMode::Alpha;
        return d;
    });
    EXPECT_EQ(mixed.batches, 1u);
    // A sprite brighter than 1 takes a second quad. Of the indices 0 to 49, 17 are divisible by 3
    // and stay plain, which leaves 33 brightened ones.
    EXPECT_EQ(mixed.quads, 50u + 33u);
    // One sprite per call still batches.
    Begin();
    for (int i = 0; i < 20; ++i) B().DrawSprite(At(a, p, s));
    B().Flush();
    EXPECT_EQ(B().Stats().batches, 1u);
    EXPECT_EQ(B().Stats().sprites, 20u);
}

TEST_F(RenderSdlBackend, DestroyedIdsDrawNothingAndNeverAlias) {
    TextureId old = B().CreateTexture(1, 1, nullptr, true);
    B().DestroyTexture(old);
    // Made right after the other texture is destroyed, when reuse of its id would be most likely.
    // If the old id led to this white texture, the draw below would show at (20, 20).
    TextureId fresh = White();
    EXPECT_NE(old, fresh);
    EXPECT_EQ(B().TextureSize(old), Vec2());
    Begin();
    B().DrawSprite(At(old, {20, 20}, {10, 10}));
    B().DestroyTexture(old);  // twice is harmless
    EXPECT_EQ(PixelAt(20, 20), kBlack);
}

TEST_F(RenderSdlBackend, LinesUseTheSameFrame) {
    Begin();
    // The half values put the points on pixel centres, so the level line fills row 20 and leaves
    // row 21 alone. The closing line runs from (60.5, 50.5) to (10.5, 20.5) and passes through
    // (35.5, 35.5).
    Vec2 pts[] = {{10.5f, 20.5f}, {60.5f, 20.5f}, {60.5f, 50.5f}};
    B().DrawLines(pts, 3, {1, 0, 0, 1}, true);
    EXPECT_EQ(PixelAt(30, 20), kRed);
    EXPECT_EQ(PixelAt(60, 35), kRed);
    EXPECT_EQ(PixelAt(30, 21), kBlack);
    EXPECT_NE(PixelAt(35, 35), kBlack);  // the closing diagonal
}

}  // namespace
}  // namespace wm
