// The food pictures, pixel for pixel: painting them later than at start must not change one.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content/food_art.hpp"
#include "support/recording_backend.hpp"

namespace wm {
namespace {

// Compares each food picture's size and hash with a recorded table, and checks that painting waits
// for the first request. The sprites come from MakeFoodArt; asking one for its Texture() makes the
// recording backend take in the picture, which is then looked up in backend.made by texture id.
// EverySprite and the table are matched by position, so both must keep the same order. Each test
// has its own backend, so its count of pictures starts at zero.
struct Named {
    std::string name;
    SpritePtr sprite;
};

// Lists orbs, then stars, then the six single pictures, numbering the first two groups from 0, so
// orbs[3] becomes "orb_3". The orb thumbnail is left out because it shares the texture of orbs[5].
// A picture added here needs a row at the same position in the recorded table.
std::vector<Named> EverySprite(const FoodArt& a) {
    std::vector<Named> all;
    for (size_t i = 0; i < a.orbs.size(); ++i)
        all.push_back({"orb_" + std::to_string(i), a.orbs[i]});
    for (size_t i = 0; i < a.stars.size(); ++i)
        all.push_back({"star_" + std::to_string(i), a.stars[i]});
    all.push_back({"coin", a.coin});
    all.push_back({"corpse_bead", a.corpseBead});
    all.push_back({"magnet", a.magnet});
    all.push_back({"speed", a.speed});
    all.push_back({"zoom", a.zoom});
    all.push_back({"multiply", a.multiply});
    return all;
}

// Fingerprints taken from the build that painted every picture at start.
TEST(FoodArt, EveryPictureIsTheOneRecorded) {
    struct Recorded {
        const char* name;
        int w, h;
        uint64_t hash;
    };
    // Ten orbs, eight stars and six single pictures make 24 rows.
    const Recorded recorded[] = {
        {"orb_0", 96, 96, 0xf61d99ea12d9bb26ull},    {"orb_1", 96, 96, 0x1026c9708595268dull},
        {"orb_2", 96, 96, 0x47165e0b1ca745dbull},    {"orb_3", 96, 96, 0x921fa67e4e9a5433ull},
        {"orb_4", 96, 96, 0x4bd33ddda6bccfccull},    {"orb_5", 96, 96, 0x17cc77b29effdb74ull},
        {"orb_6", 96, 96, 0x7e08a635f952a24eull},    {"orb_7", 96, 96, 0xdd9322d8bd676370ull},
        {"orb_8", 96, 96, 0xaf2c878fdec4ce00ull},    {"orb_9", 96, 96, 0x31170d852a5b0221ull},
        {"star_0", 96, 96, 0x1da18b57c32ca63cull},   {"star_1", 96, 96, 0x91fa2051c01fe300ull},
        {"star_2", 96, 96, 0x0e774a2a24a24669ull},   {"star_3", 96, 96, 0xb2f59d2b641d85d0ull},
        {"star_4", 96, 96, 0x253fcfc4638bb275ull},   {"star_5", 96, 96, 0xbab4784c177c3ee7ull},
        {"star_6", 96, 96, 0xd1334f07fb2a920bull},   {"star_7", 96, 96, 0xb7b216ffb819cc5dull},
        {"coin", 128, 128, 0x5f82b6f00877bf20ull},   {"corpse_bead", 96, 96, 0xaa67bdb3901f051full},
        {"magnet", 160, 160, 0x9166612118a39f93ull}, {"speed", 160, 160, 0x6ef6f8cd25523817ull},
        {"zoom", 160, 160, 0x751aa1986fb3a6ccull},   {"multiply", 160, 160, 0x9a075fcaa151771cull},
    };
    // Pictures are painted through this backend on later requests, so it has to outlive the
    // sprites' use; declared first, it is destroyed after the art.
    test::RecordingBackend backend;
    FoodArt art = MakeFoodArt(backend);
    const std::vector<Named> all = EverySprite(art);
    // This check must be fatal: the loop indexes the table with positions from the sprite list,
    // and a longer list would read past its end.
    ASSERT_EQ(all.size(), std::size(recorded));
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        ASSERT_TRUE(all[i].sprite);
        EXPECT_EQ(all[i].name, recorded[i].name);
        // Texture() is evaluated first and paints the picture, so the entry exists by the time the
        // lookup runs.
        const test::RecordingBackend::Made& m = backend.made[all[i].sprite->Texture()];
        EXPECT_EQ(m.w, recorded[i].w);
        EXPECT_EQ(m.h, recorded[i].h);
        EXPECT_EQ(m.hash, recorded[i].hash);
    }
}

// Nothing is painted until a picture is first asked for, and each is painted once: the start
// pays only for what its first frames show.
TEST(FoodArt, EachPictureIsPaintedWhenFirstAskedFor) {
    test::RecordingBackend backend;
    FoodArt art = MakeFoodArt(backend);
    EXPECT_TRUE(backend.made.empty());
    ASSERT_TRUE(art.stars[2]->HasPicture());
    TextureId star = art.stars[2]->Texture();
    EXPECT_NE(star, 0u);
    EXPECT_EQ(backend.made.size(), 1u);
    EXPECT_EQ(art.stars[2]->Texture(), star);
    EXPECT_EQ(art.orbThumbnail->Texture(), art.orbs[5]->Texture()) << "one picture, one texture";
    // The count goes from 1 to 2: the repeated star request adds nothing, and the thumbnail and
    // orbs[5] add one picture between them.
    EXPECT_EQ(backend.made.size(), 2u);
}

}  // namespace
}  // namespace wm
