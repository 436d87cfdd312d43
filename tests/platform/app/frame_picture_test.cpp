// The picture of the drawn frame, as --screenshot and a shared picture both take it.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/image.hpp"
#include "platform/render/scene_draw.hpp"
#include "support/headless_game.hpp"

namespace wm {
namespace {

TEST(FramePicture, IsA24BitPngOfTheFrameAsDrawnInterfaceIncluded) {
    test::HeadlessGame game(7, GameOptions{}, true);
    ASSERT_TRUE(game.ok);
    game.Frames(5);
    const std::string path =
        testing::TempDir() + "frame_picture_" + std::to_string(getpid()) + ".png";
    // No frame runs between saving the picture and LastFrame below, so both show the same one.
    ASSERT_TRUE(game.app->SavePicture(path));

    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(game.app->graphics().LastFrame(frame, w, h));
    EXPECT_EQ(w, game.app->config().width);
    EXPECT_EQ(h, game.app->config().height);

    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGB24);
    // Fatal, because the loop below indexes the picture's pixels with the frame's size.
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    int differing = 0;
    bool varied = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, since a surface may pad them beyond w * 3 bytes; within a
            // row a pixel takes three bytes in the order red, green, blue.
            const auto* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            const uint32_t want = frame[static_cast<size_t>(y) * w + x];
            if (px[0] != ChannelR(want) || px[1] != ChannelG(want) || px[2] != ChannelB(want))
                ++differing;
            // Two blank pictures would match as well, so at least one pixel must differ from the
            // first.
            if (want != frame[0]) varied = true;
        }
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(varied) << "the menu is drawn, not an empty screen";
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace wm
