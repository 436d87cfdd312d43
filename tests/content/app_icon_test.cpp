// The desktop icon: the head's own lit ball in the skin's colour, the round eyes on its upper
// half looking ahead (up), and nothing but the glow around it, at every installed size.
#include <gtest/gtest.h>

#include <cmath>

#include "content/app_icon.hpp"
#include "content/worm_art.hpp"
#include "platform/render/procedural.hpp"

namespace wm {
namespace {

TEST(AppIcon, TheHeadInTheSkinsColourWithItsEyesOnTheUpperHalf) {
    const Color skin{0.2f, 0.8f, 0.5f, 1};
    for (int size : {256, 128, 64, 48}) {
        SCOPED_TRACE(size);
        Image icon = DrawAppIcon(size, skin);
        ASSERT_EQ(icon.w, size);
        ASSERT_EQ(icon.h, size);
        CircleStyle style = WormHeadStyle();
        style.color = skin;
        style.glowColor = skin;
        const Image ball = ShadedCircle(size, style);
        const float d = ShadedCircleBodyDiameter(size, style);
        const float corner = (size - d) / 2;
        const float r = 0.12f * d;
        // Everything away from the eyes is the ball as drawn in play.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                bool nearEye = false;
                for (float ex : {0.34f, 0.66f})
                    nearEye =
                        nearEye || std::hypot(x + 0.5f - (corner + ex * d),
                                              y + 0.5f - (corner + 0.36f * d)) < r * 1.12f + 2;
                if (!nearEye && icon.At(x, y) != ball.At(x, y)) ADD_FAILURE() << x << "," << y;
            }
        EXPECT_EQ(ChannelA(icon.At(0, 0)), 0u) << "transparent corners";
        // Each eye: white below the pupil, the dark pupil above the eye's centre (it looks up).
        for (float ex : {0.34f, 0.66f}) {
            const int x = static_cast<int>(corner + ex * d);
            const int y = static_cast<int>(corner + 0.36f * d);
            const Color white = UnpackRgba(icon.At(x, y + static_cast<int>(r * 0.8f)));
            const Color pupil = UnpackRgba(icon.At(x, y - static_cast<int>(r * 0.3f)));
            EXPECT_GT(white.r + white.g + white.b, 2.7f);
            EXPECT_LT(pupil.r + pupil.g + pupil.b, 0.6f);
        }
    }
}

}  // namespace
}  // namespace wm
