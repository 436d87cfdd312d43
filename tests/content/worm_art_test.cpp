// The worm's faces, pixel for pixel: painting them when first drawn must not change one.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "content/worm_art.hpp"
#include "support/recording_backend.hpp"

namespace wm {
namespace {

// Fingerprints taken from the build that painted every face at start (the panda's tilted
// patches since the engine turns points with its own trigonometry).
TEST(WormArt, EveryFaceIsTheOneRecorded) {
    struct Recorded {
        const char* name;
        uint64_t hash;  // of a 160 x 160 picture
    };
    const Recorded eyes[] = {
        {"round", 0x2d7d7d2d39ff3fd2ull},  {"cute", 0x7b9ddb60130af2ceull},
        {"sleepy", 0xf30a289d7e1d9a38ull}, {"angry", 0xf808905a539e81b3ull},
        {"googly", 0xbf0c9e0e5006bc7bull}, {"happy", 0x520059579751eaefull},
    };
    const Recorded mouths[] = {
        {"smile", 0x0f4f2c4fda4c5478ull},  {"open", 0x463058566bf1e873ull},
        {"tongue", 0x839ad1b63cb99860ull}, {"grin", 0x86532d3da86a4057ull},
        {"fangs", 0xfbf61008960cc853ull},
    };
    const Recorded faces[] = {
        {"cat", 0x569c6e3117a89699ull},     {"robot", 0xe0fa703af8136f01ull},
        {"ninja", 0xc5f450b7b8adef87ull},   {"cool", 0xf57b0798a9b19265ull},
        {"cyclops", 0x4d5e1e0cad1966b0ull}, {"panda", 0x6c271fc6212d69e0ull},
    };
    test::RecordingBackend backend;
    WormArt art = MakeWormArt(backend);
    auto expectAll = [&](const std::vector<SpritePtr>& list, const Recorded* recorded,
                         size_t count) {
        ASSERT_EQ(list.size(), count);
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(recorded[i].name);
            const test::RecordingBackend::Made& m = backend.made[list[i]->Texture()];
            EXPECT_EQ(m.w, 160);
            EXPECT_EQ(m.h, 160);
            EXPECT_EQ(m.hash, recorded[i].hash);
        }
    };
    expectAll(art.eyes, eyes, std::size(eyes));
    expectAll(art.mouths, mouths, std::size(mouths));
    expectAll(art.faces, faces, std::size(faces));
}

// A face is painted when it is first shown: the start paints the body and the head only.
TEST(WormArt, FacesWaitForTheirFirstDraw) {
    test::RecordingBackend backend;
    WormArt art = MakeWormArt(backend);
    EXPECT_EQ(backend.made.size(), 2u) << "the segment and the head";
    EXPECT_NE(art.segment->texture, 0u);
    EXPECT_NE(art.head->texture, 0u);
    EXPECT_NE(art.faces[4]->Texture(), 0u);
    EXPECT_EQ(backend.made.size(), 3u);
}

}  // namespace
}  // namespace wm
