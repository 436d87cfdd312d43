/*
 * Tests how a worm skin, a record of colours, sizes and two face sprites, is copied, compared and
 * read by index. The tests start from a default skin or from one builder, change the public fields
 * directly and check what copying, moving, comparing and indexing make of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "worm/worm_skin.hpp"

namespace wm {
namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Three colours against two sizes, so an index wrapped by the wrong list's length gives a wrong
// answer that shows. Each call makes new sprite objects, so two results of this function are not
// equal to each other.
WormSkin Striped() {
    WormSkin s;
    s.Colors = {kRed, kGreen, kBlue};
    s.Sizes = {1.0f, 0.8f};
    s.EyeImage = std::make_shared<Sprite>(Sprite{"eyes"});
    s.MouthImage = std::make_shared<Sprite>(Sprite{"mouth"});
    return s;
}

TEST(WormSkinTest, DefaultIsOneWhiteFullSizeSegmentWithoutFace) {
    WormSkin s;
    EXPECT_EQ(s.Colors, std::vector<Color>{Color::White()});
    EXPECT_EQ(s.Sizes, std::vector<float>{1.0f});
    EXPECT_EQ(s.EyeImage, nullptr);
    EXPECT_EQ(s.MouthImage, nullptr);
}

TEST(WormSkinTest, CopiesShareSpritesAndGainASizeWhenTheyHaveNone) {
    WormSkin original = Striped();
    WormSkin copy(original);
    EXPECT_TRUE(copy.IsEqual(original));
    EXPECT_EQ(copy.EyeImage.get(), original.EyeImage.get());

    original.Sizes.clear();
    WormSkin constructed(original);
    WormSkin assigned;
    // Leftover sizes in the target show that assignment replaces them with the single 1.0 instead
    // of keeping them.
    assigned.Sizes = {0.5f, 0.5f};
    assigned = original;
    for (const WormSkin* s : {&constructed, &assigned}) {
        EXPECT_EQ(s->Sizes, std::vector<float>{1.0f});
        EXPECT_EQ(s->Colors, original.Colors);
        EXPECT_EQ(s->MouthImage, original.MouthImage);
    }
    EXPECT_TRUE(original.Sizes.empty());

    // A move hands the record over unchanged, as a loaded skin without sizes must stay.
    WormSkin moved(std::move(original));
    EXPECT_TRUE(moved.Sizes.empty());
}

TEST(WormSkinTest, IndicesWrapAroundTheirLists) {
    WormSkin s = Striped();
    struct Case {
        int idx;
        Color color;
        float size;
    };
    // Index 7 gives 7 mod 3 = 1, green, and 7 mod 2 = 1, size 0.8. Index -1 must land on the last
    // entry of each list, where the % operator alone would yield -1.
    const Case cases[] = {{0, kRed, 1.0f}, {1, kGreen, 0.8f}, {2, kBlue, 1.0f},
                          {3, kRed, 0.8f}, {7, kGreen, 0.8f}, {-1, kBlue, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(s.GetColorByIndex(c.idx), c.color);
        EXPECT_EQ(s.GetSizeByIndex(c.idx), c.size);
    }
    s.Sizes.clear();
    EXPECT_EQ(s.GetSizeByIndex(5), 1.0f);
}

TEST(WormSkinTest, EqualityNeedsTheSameSpriteObjectsAndTheSameSequences) {
    const WormSkin base = Striped();
    struct Case {
        const char* what;
        std::function<void(WormSkin&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"unchanged", [](WormSkin&) {}, true},
        {"colour value", [](WormSkin& s) { s.Colors[1].a = 0.5f; }, false},
        {"colour order", [](WormSkin& s) { std::swap(s.Colors[0], s.Colors[2]); }, false},
        {"extra size", [](WormSkin& s) { s.Sizes.push_back(1.0f); }, false},
        {"no sizes", [](WormSkin& s) { s.Sizes.clear(); }, false},
        {"look-alike eyes", [](WormSkin& s) { s.EyeImage = std::make_shared<Sprite>(*s.EyeImage); },
         false},
        {"no mouth", [](WormSkin& s) { s.MouthImage.reset(); }, false},
    };
    for (const Case& c : cases) {
        // Copying comes before the change, which matters for "no sizes": a copy of a skin without
        // sizes would get one back.
        WormSkin other = base;
        c.change(other);
        EXPECT_EQ(other.IsEqual(base), c.equal) << c.what;
        EXPECT_EQ(base.IsEqual(other), c.equal) << c.what;
    }
}

}  // namespace
}  // namespace wm
