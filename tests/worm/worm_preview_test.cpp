#include "worm/worm_preview.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/worm_preview_content.hpp"
#include "meta/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/math/det_math.hpp"
#include "platform/math/scalar.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/playable_game.hpp"
#include "support/split_clock.hpp"

namespace wm {
namespace {

using test::kSplitFrame;

const Color kRed = Color::Rgb(0xff0000);
const Color kBlue = Color::Rgb(0x0000ff);
const Color kGreen = Color::Rgb(0x00ff00);
const Color kGrey = Color::Rgb(0xEAEAEA);

UIImage* ImageOf(const Ref<SceneObject>& o) { return o.get()->GetComponent<UIImage>(); }
float YOf(const Ref<SceneObject>& o) { return o.get()->LocalPosition().y; }

// A preview built by the content's own builder on the game's main menu, on the split clock
// (frames of 1/64 s, a smoothed frame time four times that).
class WormPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        game.UseSplitClock();
        // On the main menu, where the shop's preview is looked at (a first start shows the
        // name entry instead).
        game.WaitForMainMenu();
        GameScene& gs = game.game();
        preview = BuildWormPreview(game.app->scene(), gs.game->MainMenu.get(), gs.templates.get(),
                                   gs.wormArt, *gs.game->gameData.PlayerSkin);
        ASSERT_NE(preview, nullptr);
    }
    WormSkin SkinOf(std::vector<Color> colors, std::vector<float> sizes = {}) {
        WormSkin s;
        s.Colors = std::move(colors);
        s.Sizes = std::move(sizes);
        s.EyeImage = art().eyes.at(1);
        s.MouthImage = art().mouths.at(2);
        return s;
    }
    const WormArt& art() { return game.game().wormArt; }
    SceneObject* FaceChild(int i) { return preview->Face.get()->GetChild(i); }
    UIImage* EyesImage() { return FaceChild(0)->GetComponent<UIImage>(); }
    UIImage* MouthImage() { return FaceChild(1)->GetComponent<UIImage>(); }
    SceneObject* Holder() { return preview->object()->GetChild(0); }

    // The images show the skin: segment k wears colour k, and size k when there are sizes.
    void ExpectImagesShowSkin() {
        ASSERT_EQ(preview->TailCount, preview->Length);
        ASSERT_EQ(static_cast<int>(preview->Tails.size()), preview->Length);
        for (int k = 0; k < preview->TailCount; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(ImageOf(preview->Tails[k])->GetColor(), preview->Skin.GetColorByIndex(k));
        }
    }

    test::PlayableGame game{11};
    WormPreview* preview = nullptr;
};

TEST_F(WormPreviewTest, CreationLaysTheWormFlatFaceRightCentredAndStartsTheWaveAtTwo) {
    EXPECT_TRUE(preview->Generated);
    EXPECT_EQ(preview->Tick, 2.0f);
    EXPECT_EQ(preview->WaveAmplitude, 10.0f);
    EXPECT_EQ(preview->WaveSpeed, 1.0f);
    ASSERT_GT(preview->Length, 8);
    // Built on a copy of the saved look, exactly.
    EXPECT_TRUE(preview->Skin.IsEqual(*game.game().game->gameData.PlayerSkin));
    EXPECT_FALSE(preview->NoColor);

    // Regenerated at an odd phase so that the row's height is not 0.
    preview->Tick = 0.3f;
    preview->Generate();
    float y = std::sin(0.3f * kPi) * 10;
    float x0 = preview->Density * static_cast<float>(preview->Length - 1) / 2;
    EXPECT_EQ(preview->Face.get()->LocalPosition().xy(), (Vec2{x0, y}));
    ExpectImagesShowSkin();
    for (int k = 0; k < preview->TailCount; ++k) {
        SCOPED_TRACE(k);
        SceneObject* seg = preview->Tails[k].get();
        EXPECT_EQ(seg->Parent(), Holder());
        EXPECT_FLOAT_EQ(seg->LocalPosition().x, x0 - static_cast<float>(k) * preview->Density);
        EXPECT_EQ(seg->LocalPosition().y, y);
        // Each later segment lies behind the earlier ones (drawn first).
        if (k > 0) {
            EXPECT_LT(seg->SiblingIndex(), preview->Tails[k - 1].get()->SiblingIndex());
        }
    }
    // The worm spans its rectangle: the last segment's glow ends inside it, one more would not.
    const auto* rect = preview->object()->GetComponent<UIRect>();
    float segWidth = preview->Tails[0].get()->GetComponent<UIRect>()->Width();
    float span = preview->Density * static_cast<float>(preview->Length - 1) + segWidth;
    EXPECT_LE(span, rect->Width());
    EXPECT_GT(span + preview->Density, rect->Width());
    // The old images are gone at the end of the frame: only the new ones stay.
    game.Frames(1);
    EXPECT_EQ(Holder()->ChildCount(), preview->Length);
}

TEST_F(WormPreviewTest, OneSizeScalesNothingSeveralRepeatFromTheFaceOn) {
    struct Case {
        std::vector<float> sizes;
        std::vector<float> want;  // segments 0, 1, 2, 3
    } cases[] = {
        {{}, {1, 1, 1, 1}},
        {{0.5f}, {1, 1, 1, 1}},  // one size counts as none
        {{1, 0.8f}, {1, 0.8f, 1, 0.8f}},
        {{0.9f, 0.7f, 0.6f}, {0.9f, 0.7f, 0.6f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes.size());
        preview->SetSkin(SkinOf({kRed}, c.sizes));
        EXPECT_EQ(preview->Skin.Sizes, c.sizes);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(preview->Tails[k].get()->LocalScale(), (Vec3{1, 1, 1} * c.want[k])) << k;
    }
}

TEST_F(WormPreviewTest, WaveRunsOnTheFrameTimeAlongOneSinePerTail) {
    preview->WaveSpeed = 1.5f;
    constexpr int kFrames = 20;
    game.Frames(kFrames);
    float tick = 2;
    for (int i = 0; i < kFrames; ++i) tick -= kSplitFrame * 1.5f;
    ASSERT_FLOAT_EQ(preview->Tick, tick);
    const int n = preview->TailCount;
    for (int k : {0, 1, n / 4, n / 2, n - 1}) {
        SCOPED_TRACE(k);
        float along = static_cast<float>(k) / static_cast<float>(n) * 2;
        EXPECT_NEAR(YOf(preview->Tails[k]), std::sin((along + tick) * kPi) * 10, 1e-4f);
    }
    // The face rides with segment 0.
    EXPECT_NEAR(preview->Face.get()->LocalPosition().y, std::sin(tick * kPi) * 10, 1e-4f);
    EXPECT_NEAR(preview->Face.get()->LocalPosition().y, YOf(preview->Tails[0]), 1e-4f);
    // The wave moves the images up and down only.
    float x0 = preview->Density * static_cast<float>(preview->Length - 1) / 2;
    EXPECT_FLOAT_EQ(preview->Tails[3].get()->LocalPosition().x, x0 - 3 * preview->Density);
}

TEST_F(WormPreviewTest, PhaseReachesZeroThenStartsAgainAtTwo) {
    // 128 frames of 1/64 s bring 2 down to exactly 0, which is not below 0.
    game.Frames(128);
    EXPECT_EQ(preview->Tick, 0.0f);
    game.Frames(1);
    EXPECT_EQ(preview->Tick, 2.0f);
    EXPECT_NEAR(YOf(preview->Tails[0]), 0, 1e-5f);
}

TEST_F(WormPreviewTest, ColourEditsKeepOrderAndThePlaceholderGivesWayToTheFirstColour) {
    enum Op { Add, Remove, Clear };
    struct Step {
        Op op;
        Color c;
        std::vector<Color> colors;
        bool noColor;
    } steps[] = {
        {Add, kBlue, {kRed, kGreen, kBlue}, false},
        {Remove, {}, {kRed, kGreen}, false},
        {Clear, {}, {kGrey}, true},
        {Add, kRed, {kRed}, false},  // all red, not grey and red
        {Add, kBlue, {kRed, kBlue}, false},
        {Remove, {}, {kRed}, false},
        {Remove, {}, {kGrey}, true},  // the last real colour brings the grey back
        {Remove, {}, {kGrey}, true},  // nothing further to remove
        {Add, kGreen, {kGreen}, false},
    };
    preview->SetSkin(SkinOf({kRed, kGreen}, {1, 0.8f}));
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "op " << s.op << " to " << s.colors.size());
        SceneObject* before = preview->Tails[0].get();
        if (s.op == Add) preview->AddSkinColor(s.c);
        if (s.op == Remove) preview->RemoveSkinColor();
        if (s.op == Clear) preview->ClearSkinColor();
        EXPECT_EQ(preview->Skin.Colors, s.colors);
        EXPECT_EQ(preview->NoColor, s.noColor);
        // Every edit draws the worm again.
        EXPECT_NE(preview->Tails[0].get(), before);
        ExpectImagesShowSkin();
        // Colour edits leave the sizes and the face alone.
        EXPECT_EQ(preview->Skin.Sizes, (std::vector<float>{1, 0.8f}));
        EXPECT_EQ(preview->Skin.MouthImage, art().mouths.at(2));
    }
}

TEST_F(WormPreviewTest, EditsChangeThePreviewsOwnCopyNeverTheLookItWasGiven) {
    Game_Manager& controller = *game.game().game;
    const WormSkin saved = *controller.gameData.PlayerSkin;
    preview->SetSkin(*controller.gameData.PlayerSkin);
    preview->AddSkinColor(kBlue);
    preview->SetFace(art().faces.at(0));
    preview->ClearSkinColor();
    EXPECT_TRUE(controller.gameData.PlayerSkin->IsEqual(saved));
    EXPECT_FALSE(preview->Skin.IsEqual(saved));
}

TEST_F(WormPreviewTest, ANewLookAfterAClearTakesAddedColoursAfterItsOwn) {
    // The shop clears the colours, leaves, and shows the saved look again on its return: the
    // next colour goes after the saved ones instead of overwriting the first.
    preview->ClearSkinColor();
    preview->SetSkin(SkinOf({kRed, kGreen}));
    EXPECT_FALSE(preview->NoColor);
    preview->AddSkinColor(kBlue);
    EXPECT_EQ(preview->Skin.Colors, (std::vector<Color>{kRed, kGreen, kBlue}));
}

TEST_F(WormPreviewTest, ALookWithoutColoursShowsThePlaceholder) {
    preview->SetSkin(SkinOf({}));
    EXPECT_EQ(preview->Skin.Colors, (std::vector<Color>{kGrey}));
    EXPECT_TRUE(preview->NoColor);
    ExpectImagesShowSkin();
    preview->AddSkinColor(kRed);
    EXPECT_EQ(preview->Skin.Colors, (std::vector<Color>{kRed}));
}

TEST_F(WormPreviewTest, SetSkinCopiesColoursSizesAndBothPicturesExactly) {
    WormSkin s = SkinOf({kRed, kGreen, kBlue}, {1, 0.9f});
    preview->SetSkin(s);
    EXPECT_TRUE(preview->Skin.IsEqual(s));
    ExpectImagesShowSkin();
    EXPECT_EQ(EyesImage()->GetSprite(), art().eyes.at(1));
    EXPECT_EQ(MouthImage()->GetSprite(), art().mouths.at(2));
    EXPECT_TRUE(EyesImage()->Enabled());
    EXPECT_TRUE(MouthImage()->Enabled());
}

TEST_F(WormPreviewTest, FacePicturesGoToTheirSlotsAndAMissingOneIsHidden) {
    const WormArt& a = art();
    preview->SetSkin(SkinOf({kRed}));

    // A whole face takes the eye slot; the mouth goes.
    preview->SetFace(a.faces.at(3));
    EXPECT_EQ(preview->Skin.EyeImage, a.faces.at(3));
    EXPECT_EQ(preview->Skin.MouthImage, nullptr);
    EXPECT_EQ(EyesImage()->GetSprite(), a.faces.at(3));
    EXPECT_TRUE(EyesImage()->Enabled());
    EXPECT_FALSE(MouthImage()->Enabled());

    // Eyes over a whole face: the mouth stays away until one is chosen.
    preview->SetEye(a.eyes.at(4));
    EXPECT_EQ(EyesImage()->GetSprite(), a.eyes.at(4));
    EXPECT_FALSE(MouthImage()->Enabled());
    preview->SetMouth(a.mouths.at(1));
    EXPECT_EQ(preview->Skin.MouthImage, a.mouths.at(1));
    EXPECT_EQ(MouthImage()->GetSprite(), a.mouths.at(1));
    EXPECT_TRUE(MouthImage()->Enabled());
    EXPECT_EQ(preview->Skin.EyeImage, a.eyes.at(4));

    // The saved data's -1 ("none") picks no picture, which hides that slot.
    preview->SetMouth(WormPreview::PictureAt(a.mouths, -1));
    EXPECT_EQ(preview->Skin.MouthImage, nullptr);
    EXPECT_FALSE(MouthImage()->Enabled());
    EXPECT_TRUE(EyesImage()->Enabled());
    preview->SetEye(WormPreview::PictureAt(a.eyes, -1));
    EXPECT_EQ(preview->Skin.EyeImage, nullptr);
    EXPECT_FALSE(EyesImage()->Enabled());
    preview->SetFace(WormPreview::PictureAt(a.faces, -1));
    EXPECT_FALSE(EyesImage()->Enabled());
    EXPECT_FALSE(MouthImage()->Enabled());
    // Face edits leave the colours alone.
    EXPECT_EQ(preview->Skin.Colors, (std::vector<Color>{kRed}));
}

TEST(WormPreviewPictureTest, AnIndexOutsideTheListPicksNone) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    std::vector<SpritePtr> list{a, b};
    struct Case {
        int index;
        SpritePtr want;
    } cases[] = {{-1, nullptr}, {-7, nullptr}, {0, a}, {1, b}, {2, nullptr}, {40, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(WormPreview::PictureAt(list, c.index), c.want) << c.index;
    EXPECT_EQ(WormPreview::PictureAt({}, 0), nullptr);
}

TEST_F(WormPreviewTest, KeyGDrawsTheWormAgain) {
    game.Frames(10);
    SceneObject* before = preview->Tails[0].get();
    game.Frames(1);
    EXPECT_EQ(preview->Tails[0].get(), before);  // a frame alone only waves
    game.InFrame([this] { game.app->input().InjectKey(Key::G, true); });
    EXPECT_NE(preview->Tails[0].get(), before);
    // Drawn again after this frame's wave: flat at the frame's phase.
    float y = SinDeg(preview->Tick * 180) * 10;
    for (int k = 0; k < preview->TailCount; ++k) EXPECT_EQ(YOf(preview->Tails[k]), y) << k;
    EXPECT_EQ(Holder()->ChildCount(), preview->Length);
}

}  // namespace
}  // namespace wm
