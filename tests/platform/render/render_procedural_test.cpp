/*
 * Draws each procedural shape into an image and checks properties of its pixels instead of
 * comparing with stored pictures. Round shapes share one parameterized test of their falloff, and
 * alpha sums are compared with exact areas. Other tests probe chosen pixels for shading, borders,
 * shadows and gradient direction. Tiles are checked for seams by comparing the step across the
 * wrap with the steps inside. Image rows run downwards, so row 0 is the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/render/procedural.hpp"

namespace wm {
namespace {

int Alpha(const Image& img, int x, int y) { return int(ChannelA(img.At(x, y))); }

// Adds up coverage in pixels: a fully opaque pixel counts 1 and one with alpha 51 counts 0.2, so
// the sum can be compared with an area.
double AlphaSum(const Image& img) {
    double s = 0;
    for (uint32_t p : img.rgba) s += ChannelA(p) / 255.0;
    return s;
}

// Round shapes whose alpha must fall off smoothly from an opaque centre.
struct RoundCase {
    std::string name;
    std::function<Image()> make;
};

class RenderProceduralRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RenderProceduralRound, OpaqueCentreMonotoneAntialiasedFalloff) {
    Image img = GetParam().make();
    ASSERT_FALSE(img.Empty());
    // An even size has no middle pixel; for 8 this picks column and row 4, just right of and below
    // the true centre.
    int c = img.w / 2;
    EXPECT_EQ(Alpha(img, c, c), 255);
    EXPECT_EQ(Alpha(img, 0, 0), 0);
    // Along the four axes and a diagonal, from the centre outwards.
    const int dirs[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}};
    for (auto& d : dirs) {
        int prev = 255, partial = 0;
        // The loop has no limit of its own and ends when the walk leaves the image.
        for (int k = 0;; ++k) {
            int x = c + d[0] * k, y = c + d[1] * k;
            if (x < 0 || y < 0 || x >= img.w || y >= img.h) break;
            int a = Alpha(img, x, y);
            EXPECT_LE(a, prev) << "step " << k << " dir " << d[0] << "," << d[1];
            // Counts pixels that are neither clear nor opaque. At least one in each direction
            // shows a softened edge, since a hard one would jump from 255 straight to 0.
            partial += a > 0 && a < 255;
            prev = a;
        }
        EXPECT_GE(partial, 1) << "hard edge along " << d[0] << "," << d[1];
    }
}

// The last argument names each case after its own name field; GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(RenderShapes, RenderProceduralRound,
                         ::testing::Values(RoundCase{"Circle", [] { return ShadedCircle(33); }},
                                           RoundCase{"TinyCircle", [] { return ShadedCircle(8); }},
                                           RoundCase{"GlowingRimmedCircle",
                                                     [] {
                                                         CircleStyle s;
                                                         s.glowWidth = 0.6f;
                                                         s.rimWidth = 3;
                                                         return ShadedCircle(64, s);
                                                     }},
                                           RoundCase{"Blob", [] { return GlowBlob(48); }},
                                           RoundCase{"CoredBlob",
                                                     [] {
                                                         GlowStyle s;
                                                         s.core = 0.3f;
                                                         s.falloff = 3;
                                                         return GlowBlob(31, s);
                                                     }}),
                         [](const auto& info) { return info.param.name; });

TEST(RenderProcedural, EdgeCoverageMatchesTheExactArea) {
    // Box-filtered coverage: the alpha adds up to the shape's area even at small sizes.
    for (int size : {6, 11, 24, 90}) {
        CircleStyle s;
        float r = ShadedCircleBodyDiameter(size, s) / 2;
        EXPECT_NEAR(AlphaSum(ShadedCircle(size, s)), kPi * r * r, 0.02 * kPi * r * r) << size;
    }
    RoundedRectStyle rs;
    rs.radius = 10;
    // Each rounded corner loses a 10 by 10 square less a quarter disc. The four together take (4 -
    // pi) * 100, about 86, from 6000.
    double area = 120.0 * 50 - (4 - kPi) * 100;
    EXPECT_NEAR(AlphaSum(RoundedRect(120, 50, rs)), area, 0.005 * area);
}

TEST(RenderProcedural, CircleIsShadedWithAHighlightAndSymmetricAlpha) {
    Image img = ShadedCircle(64);
    // Highlight up-left (y up): image row 32 - 0.35 * r is above the centre.
    uint32_t lit = img.At(32 - 9, 32 - 11), shadow = img.At(32 + 20, 32 + 20);
    EXPECT_GT(ChannelR(lit), 245u);
    EXPECT_GT(ChannelR(lit), ChannelR(shadow) + 60);
    EXPECT_GT(ChannelR(img.At(32, 32)), ChannelR(img.At(32, 60)));  // darker toward the edge
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(Alpha(img, x, y), Alpha(img, 63 - x, y));
}

TEST(RenderProcedural, GlowLeavesRoomAndFadesToNothing) {
    CircleStyle s;
    s.glowWidth = 0.5f;
    Image img = ShadedCircle(60, s);
    // The glow width is a fraction of the body's radius: a radius of 20 plus 10 of glow fills the
    // 30 pixels from centre to border, so the body is 60 / 1.5 = 40 wide.
    float body = ShadedCircleBodyDiameter(60, s);
    EXPECT_NEAR(body, 40, 0.01);
    int justOutside = 30 + int(body / 2) + 2;
    EXPECT_GT(Alpha(img, justOutside, 30), 40);
    EXPECT_LT(Alpha(img, justOutside, 30), 200);
    EXPECT_LE(Alpha(img, 59, 30), 2);
}

TEST(RenderProcedural, RingIsABandWithClearCentre) {
    RingStyle s;
    s.thickness = 6;
    Image img = Ring(40, s);
    EXPECT_EQ(Alpha(img, 20, 20), 0);
    // The centre of pixel 36 is at 36.5, which is 16.5 from the image's middle at 20.
    EXPECT_EQ(Alpha(img, 36, 20), 255);  // the band's middle: 20 - 0.5 - 3 from the centre
    EXPECT_EQ(Alpha(img, 0, 0), 0);
}

TEST(RenderProcedural, RoundedRectHasBorderFillGradientAndShadow) {
    RoundedRectStyle s;
    s.radius = 8;
    s.top = {1, 0, 0, 1};
    s.bottom = {0, 0, 1, 1};
    s.borderWidth = 2;
    s.borderColor = Color::White();
    s.shadowWidth = 6;
    // The shadow takes 6 pixels on every side, so the body covers rows 6 to 53. Its border fills
    // the outer two rows at each end, which leaves rows 8 to 51 for the gradient.
    Image img = RoundedRect(100, 60, s);
    EXPECT_EQ(img.At(50, 6), PackRgba8(255, 255, 255, 255));  // border row
    EXPECT_GT(ChannelR(img.At(50, 10)), 200u);                // top of the fill is red
    EXPECT_GT(ChannelB(img.At(50, 49)), 200u);                // bottom is blue
    int shadow = Alpha(img, 50, 2);
    EXPECT_GT(shadow, 0);
    EXPECT_LT(shadow, 128);
    // The corner's arc is centred at (14, 14). The middle of this pixel, (7.5, 7.5), is about 9.2
    // away, beyond the radius of 8.
    EXPECT_LT(Alpha(img, 7, 7), 128);  // the rounded corner is cut: only shadow there
    EXPECT_EQ(Alpha(img, 0, 0), 0);
}

TEST(RenderProcedural, GradientsRunTheRightWay) {
    std::vector<GradientStop> stops{{0, Color::Black()}, {1, Color::White()}};
    Image up = LinearGradient(16, 64, stops, 90);
    EXPECT_LT(ChannelR(up.At(8, 63)), 6u);   // bottom row: first stop
    EXPECT_GT(ChannelR(up.At(8, 0)), 249u);  // top row: last stop
    Image right = LinearGradient(64, 8, stops, 0);
    EXPECT_LT(ChannelR(right.At(0, 4)), ChannelR(right.At(63, 4)));
    Image radial = RadialGradient(64, 64, stops, {0.5f, 0.5f}, 1);
    EXPECT_LT(ChannelR(radial.At(32, 32)), 6u);
    EXPECT_GT(ChannelR(radial.At(0, 0)), 240u);
    // Dithering keeps the average level of a flat region.
    Image flat = LinearGradient(64, 64, {{0, {0.1f, 0.1f, 0.1f, 1}}, {1, {0.1f, 0.1f, 0.1f, 1}}});
    // The level 0.1 * 255 = 25.5 lies between two byte values. Plain rounding would put every
    // pixel at 25 or 26, a mean 0.5 off and outside the tolerance; only a mix of both passes.
    double mean = 0;
    for (uint32_t p : flat.rgba) mean += ChannelR(p);
    EXPECT_NEAR(mean / flat.rgba.size(), 25.5, 0.3);
}

// A seam shows up as a jump at the wrap larger than any step between neighbours inside.
int MaxStep(const Image& img, bool acrossColumns, int at) {
    int worst = 0;
    int n = acrossColumns ? img.h : img.w;
    for (int i = 0; i < n; ++i) {
        uint32_t p = acrossColumns ? img.At(at, i) : img.At(i, at);
        // The modulo makes the last column or row compare with the first, which is the step across
        // the wrap.
        uint32_t q = acrossColumns ? img.At((at + 1) % img.w, i) : img.At(i, (at + 1) % img.h);
        for (int s = 0; s < 24; s += 8)
            worst = std::max(worst, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
    }
    return worst;
}

// Allows the wrap step to exceed the largest inner step by 2 levels: with 40 inside, 42 passes and
// 43 fails. A tile with sharp lines of its own therefore tolerates an equally sharp step at the
// wrap.
bool Seamless(const Image& img) {
    int inside = 0;
    for (int x = 0; x + 1 < img.w; ++x) inside = std::max(inside, MaxStep(img, true, x));
    if (MaxStep(img, true, img.w - 1) > inside + 2) return false;
    // Starts again from zero, so that large steps between columns cannot excuse a seam between
    // rows.
    inside = 0;
    for (int y = 0; y + 1 < img.h; ++y) inside = std::max(inside, MaxStep(img, false, y));
    return MaxStep(img, false, img.h - 1) <= inside + 2;
}

TEST(RenderProcedural, FloorTilesAreOpaqueSeamlessAndShowTheirPattern) {
    HexTileStyle hs;
    hs.cellRadius = 20;
    hs.lineColor = Color::White();
    hs.glowWidth = 0;
    DotTileStyle ds;
    ds.spacing = 24;
    ds.dotColor = Color::White();
    for (const Image& img : {HexTile(hs), DotTile(ds),
                             DotTile({20, 3, {1, 1, 1, 1}, {0.05f, 0.05f, 0.1f, 1}, false})}) {
        // Counts near-white and dark pixels by red alone. The pattern must show, yet cover less
        // than the dark ground; levels from 40 to 240, such as softened edges, count as neither.
        int lit = 0, dark = 0;
        for (uint32_t p : img.rgba) {
            ASSERT_EQ(ChannelA(p), 255u);
            lit += ChannelR(p) > 240;
            dark += ChannelR(p) < 40;
        }
        EXPECT_GT(lit, 10);
        EXPECT_GT(dark, lit);
        EXPECT_TRUE(Seamless(img));
    }
    Image hex = HexTile(hs);
    Image big = Repeat(hex, 3, 2);
    EXPECT_EQ(big.w, hex.w * 3);
    // Two tile widths and one height in, this is pixel (5, 7) of the third copy in the second row.
    EXPECT_EQ(big.At(hex.w * 2 + 5, hex.h + 7), hex.At(5, 7));
}

}  // namespace
}  // namespace wm
