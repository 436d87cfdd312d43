/*
 * Writes a small patterned image as PNG, to a file and to memory, and compares what is read back
 * pixel by pixel. The RGB variant is read through SDL_image instead of the project's own loader,
 * so the stored pixel format can be checked too. The remaining tests cover empty images, junk
 * bytes and paths that cannot be written, including the reason reported to the caller.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/png.hpp"

namespace wm {
namespace {

// Every pixel gets its own alpha, from 0 at (0, 0) to (6 + 4 * 7) * 7 = 238 in the last corner.
// Pixel (0, 0) is fully transparent yet has blue 255, so a round trip that loses colour under zero
// alpha fails.
Image Sample() {
    Image img(7, 5);  // odd sizes catch pitch mistakes
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.At(x, y) = PackRgba8(x * 36, y * 60, 255 - x * 30, (x + y * 7) * 7);
    return img;
}

TEST(RenderPng, FileRoundTripKeepsEveryChannel) {
    Image img = Sample();
    std::string path = testing::TempDir() + "render_png_roundtrip.png";
    ASSERT_TRUE(SavePng(path, img));
    std::optional<Image> back = LoadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, img.w);
    EXPECT_EQ(back->h, img.h);
    EXPECT_EQ(back->rgba, img.rgba);
    std::remove(path.c_str());
}

// A drawn frame is written without its alpha: 24 bits a pixel, the colours as they were.
TEST(RenderPng, RgbFilesKeepTheColoursAndDropTheAlpha) {
    Image img = Sample();
    std::string path = testing::TempDir() + "render_png_rgb.png";
    ASSERT_TRUE(SaveRgbPng(path, img.w, img.h, img.rgba.data()));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGB24);
    EXPECT_EQ(s->w, img.w);
    EXPECT_EQ(s->h, img.h);
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            // Rows are stepped by pitch, since a surface may pad them beyond the 7 * 3 = 21 bytes
            // of pixels.
            const auto* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            const uint32_t want = img.At(x, y);
            EXPECT_EQ(px[0], ChannelR(want)) << x << "," << y;
            EXPECT_EQ(px[1], ChannelG(want)) << x << "," << y;
            EXPECT_EQ(px[2], ChannelB(want)) << x << "," << y;
        }
    }
    SDL_FreeSurface(s);
    std::string why;
    EXPECT_FALSE(SaveRgbPng(path, 0, 3, img.rgba.data(), &why));
    EXPECT_EQ(why, "the picture could not be encoded");
    std::remove(path.c_str());
}

TEST(RenderPng, MemoryRoundTrip) {
    Image img = Sample();
    std::vector<uint8_t> bytes = EncodePng(img);
    // An assertion that stops the test, because the next lines index into the bytes.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
    std::optional<Image> back = DecodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, img.rgba);
}

TEST(RenderPng, BadInputFailsCleanly) {
    EXPECT_FALSE(LoadPng(testing::TempDir() + "no_such_file.png"));
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(DecodePng(junk, sizeof junk));
    EXPECT_FALSE(SavePng(testing::TempDir() + "empty.png", Image()));
    EXPECT_TRUE(EncodePng(Image()).empty());
}

TEST(RenderPng, SavingReportsWhyNothingWasWritten) {
    // The process id keeps runs in parallel from sharing a folder, which would upset the emptiness
    // check below.
    std::string folder = testing::TempDir() + "render_png_folder_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    std::string why;
    EXPECT_FALSE(SavePng(folder, Sample(), &why));
    EXPECT_EQ(why, folder + " is a folder");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(SavePng(folder + "/no-such/x.png", Sample(), &why));
    EXPECT_EQ(why, "cannot create a temporary file: No such file or directory");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wm
