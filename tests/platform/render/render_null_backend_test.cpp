/*
 * Checks that the backend which draws nothing still keeps the books callers rely on: output size,
 * texture ids and sizes, and frame and sprite counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/render/null_backend.hpp"

namespace wm {
namespace {

TEST(RenderNullBackend, KeepsIdsAndSizesWithoutDrawing) {
    NullRenderBackend b({800, 600});
    EXPECT_TRUE(b.IsNull());
    EXPECT_EQ(b.OutputSize(), Vec2(800, 600));
    b.SetOutputSize({1920, 1080});
    EXPECT_EQ(b.OutputSize(), Vec2(1920, 1080));

    std::set<TextureId> ids;
    for (int i = 1; i <= 5; ++i) {
        TextureId t = b.CreateTexture(i, 2 * i, nullptr, true);
        ASSERT_NE(t, 0u);
        EXPECT_EQ(b.TextureSize(t), Vec2(float(i), float(2 * i)));
        ids.insert(t);
    }
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(b.CreateTexture(0, 4, nullptr, true), 0u);
    EXPECT_EQ(b.TextureSize(0), Vec2());

    std::vector<uint32_t> px;
    // Both start at 1, so the 0 found in w must have been written by the failed read.
    int w = 1, h = 1;
    EXPECT_FALSE(b.ReadPixels(px, w, h));
    EXPECT_EQ(w, 0);
}

TEST(RenderNullBackend, StaleIdsNeverReachANewTexture) {
    NullRenderBackend b;
    TextureId a = b.CreateTexture(8, 8, nullptr, true);
    b.DestroyTexture(a);
    TextureId c = b.CreateTexture(16, 16, nullptr, true);  // reuses the slot
    EXPECT_NE(a, c);
    EXPECT_EQ(b.TextureSize(a), Vec2());
    // A second destroy through the stale id must miss, although its slot now holds the 16 by 16
    // texture.
    b.DestroyTexture(a);
    EXPECT_EQ(b.TextureSize(c), Vec2(16, 16));
    EXPECT_EQ(b.TextureCount(), 1u);
}

TEST(RenderNullBackend, CountsFramesAndSprites) {
    NullRenderBackend b;
    SpriteDraw d[3];
    b.BeginFrame(Color::Black());
    b.DrawSprites(d, 3);
    b.DrawSprite(d[0]);
    EXPECT_EQ(b.SpritesThisFrame(), 4u);
    b.EndFrame();
    b.BeginFrame(Color::Black());
    // The second BeginFrame moves the index to 2 and resets the sprite count from 4 to 0.
    EXPECT_EQ(b.FrameIndex(), 2u);
    EXPECT_EQ(b.SpritesThisFrame(), 0u);
}

}  // namespace
}  // namespace wm
