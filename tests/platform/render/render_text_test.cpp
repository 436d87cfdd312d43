// Fonts need no window: these run with TTF only, the way a headless run measures text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.hpp"

#include "platform/render/null_backend.hpp"
#include "platform/render/text.hpp"
#include "platform/render/text_cache.hpp"

namespace wm {
namespace {

const char* kNick = "Wiggly\xE2\x80\x99s Tail";  // U+2019 in the middle
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// True only if the file can be opened for reading, so tests that need a certain installed font can
// skip without it.
bool Exists(const std::string& p) {
    FILE* f = std::fopen(p.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Gives each test a font library that looks for installed fonts by itself, and skips the test when
// it finds none. The tests compare what Render draws with what Measure says, because layout
// without a window relies on the measured sizes alone. The text cache tests build on this fixture
// too.
class RenderText : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fonts_.Ready()) GTEST_SKIP() << "no font installed";
    }
    FontLibrary fonts_;
};

TEST_F(RenderText, FindsTheGameFontFirst) {
    if (!Exists("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")) GTEST_SKIP();
    EXPECT_NE(fonts_.FontPath(FontWeight::Regular).find("Comfortaa-Regular"), std::string::npos);
    EXPECT_NE(fonts_.FontPath(FontWeight::Bold).find("Comfortaa-Bold"), std::string::npos);
}

TEST_F(RenderText, OverridePathWinsAndABadOneFallsBack) {
    if (!Exists(kDejaVu)) GTEST_SKIP();
    FontLibrary chosen(kDejaVu);
    // The chosen file serves the bold weight as well, although it is the ordinary cut of the font.
    EXPECT_EQ(chosen.FontPath(FontWeight::Bold), kDejaVu);
    FontLibrary missing("/nonexistent/font.ttf");
    // A path that leads nowhere must end in the same choice as giving no path.
    EXPECT_EQ(missing.FontPath(FontWeight::Regular), fonts_.FontPath(FontWeight::Regular));
}

TEST_F(RenderText, RendersWhiteAntialiasedGlyphsTheMeasuredSize) {
    Image img = fonts_.Render(kNick, 24);
    ASSERT_FALSE(img.Empty());
    Vec2 m = fonts_.Measure(kNick, 24);
    EXPECT_EQ(img.w, int(m.x));
    EXPECT_EQ(img.h, int(m.y));
    int opaque = 0, partial = 0;
    for (uint32_t p : img.rgba) {
        // Every pixel is white, even the fully transparent ones, and the shape is in the alpha
        // alone. The text can then be given its colour when it is drawn.
        EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
        uint32_t a = ChannelA(p);
        opaque += a == 255;
        // Pixels between clear and solid are the smoothed edges; without smoothing there would be
        // none.
        partial += a > 0 && a < 255;
    }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(partial, 20);
}

TEST_F(RenderText, ApostropheHasAGlyph) {
    // The glyph must add ink, not only advance: compare coverage with and without it.
    auto ink = [&](const char* s) {
        // Adds up the alpha of every pixel, which measures how much is really painted however wide
        // the image is.
        long sum = 0;
        for (uint32_t p : fonts_.Render(s, 32).rgba) sum += ChannelA(p);
        return sum;
    };
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the \x99 escape. The margin of 255 * 4 asks for at least four solid pixels' worth of
    // extra ink, so a blank glyph fails.
    EXPECT_GT(ink("a\xE2\x80\x99"
                  "b"),
              ink("ab") + 255 * 4);
    EXPECT_GT(fonts_
                  .Measure("a\xE2\x80\x99"
                           "b",
                           32)
                  .x,
              fonts_.Measure("ab", 32).x);
}

TEST_F(RenderText, MeasuresGrowWithTextSizeAndWeight) {
    float shortW = fonts_.Measure("Worm", 20).x, longW = fonts_.Measure("Wormy worm", 20).x;
    EXPECT_GT(shortW, 0);
    EXPECT_GT(longW, shortW * 1.5f);
    // Twice the text size should give about twice the width; 1.6 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(fonts_.Measure("Worm", 40).x, shortW * 1.6f);
    EXPECT_GT(fonts_.LineHeight(40), fonts_.LineHeight(20));
    EXPECT_GT(fonts_.Measure("Worm", 20, {FontWeight::Regular, 2}).x, shortW);
    // Empty text still has the height of a line, so a layout keeps its place.
    EXPECT_EQ(fonts_.Measure("", 20).y, float(fonts_.LineHeight(20)));
}

TEST_F(RenderText, MissingCharactersUseTheFallbackFont) {
    // If the regular font is DejaVu itself there is nothing to fall back to and the comparison
    // would prove nothing.
    if (!Exists(kDejaVu) || fonts_.FontPath(FontWeight::Regular) == kDejaVu) GTEST_SKIP();
    const char* star = "\xE2\x98\x85";  // U+2605, in DejaVu, not in the game font
    FontLibrary dejavu(kDejaVu);
    EXPECT_EQ(fonts_.Measure(star, 30), dejavu.Measure(star, 30));
}

// Two ways a font file goes bad: bytes that are no font at all, and a real font cut short.
class RenderTextDamagedFont : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Exists(kDejaVu)) GTEST_SKIP() << "DejaVu Sans not installed";
        std::ifstream real(kDejaVu, std::ios::binary);
        // The extra parentheses around the first argument keep this from being read as the
        // declaration of a function.
        std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
        // The stream is a temporary, so the file is written out and closed at the end of the
        // statement, before a font library opens it.
        std::ofstream(junk_, std::ios::binary) << std::string(4096, '\x5a');
        // The first half still begins like a real font, so the damage may show only once more of
        // the file is needed.
        std::ofstream(cut_, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        Log::ClearRecent();
    }
    void TearDown() override {
        // Removing a file that was never written merely returns an error, so this also works after
        // SetUp has skipped.
        std::remove(junk_.c_str());
        std::remove(cut_.c_str());
    }
    // Counts log lines, not occurrences: a line that has the text twice still counts once.
    static int Mentions(const std::string& part) {
        int n = 0;
        for (const std::string& line : Log::Recent()) n += line.find(part) != std::string::npos;
        return n;
    }
    // Tests run in parallel processes: each has files of its own.
    std::string junk_ = testing::TempDir() + "wm_junk_font_" + std::to_string(getpid()) + ".ttf";
    std::string cut_ = testing::TempDir() + "wm_cut_font_" + std::to_string(getpid()) + ".ttf";
};

TEST_F(RenderTextDamagedFont, IsSkippedForTheNextCandidateOncePerFile) {
    // The three lists are the candidates for regular, for bold and for the fallback. This library
    // has only the good font and gives the width to compare with.
    FontLibrary good(FontCandidates{{kDejaVu}, {kDejaVu}, {kDejaVu}});
    const float goodWidth = good.Measure("Worm", 24).x;
    ASSERT_GT(goodWidth, 0);
    for (const std::string& bad : {junk_, cut_}) {
        SCOPED_TRACE(bad);
        // Starts the count afresh for each bad file, so only messages from the library made next
        // are seen.
        Log::ClearRecent();
        FontLibrary fonts(FontCandidates{{bad, kDejaVu}, {bad, kDejaVu}, {bad, kDejaVu}});
        EXPECT_TRUE(fonts.Ready());
        EXPECT_EQ(fonts.FontPath(FontWeight::Regular), kDejaVu);
        EXPECT_EQ(fonts.FontPath(FontWeight::Bold), kDejaVu);
        Image img = fonts.Render("Worm", 24);
        EXPECT_EQ(img.w, static_cast<int>(goodWidth)) << "the text is drawn in the next font";
        // The bad file stands first in all three lists, yet it may be reported only once.
        EXPECT_EQ(Mentions(bad + " cannot be used"), 1);
    }
}

TEST_F(RenderTextDamagedFont, ADamagedFallbackGivesWayToTheNextOne) {
    const std::string game = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
    if (!Exists(game)) GTEST_SKIP() << "the game font is not installed";
    const char* star = "\xE2\x98\x85";  // U+2605, in DejaVu, not in the game font
    FontLibrary fonts(FontCandidates{{game}, {game}, {junk_, kDejaVu}});
    // Its fallback list is empty, so this size can only come from DejaVu itself and shows which
    // font the other library used.
    FontLibrary dejavu(FontCandidates{{kDejaVu}, {kDejaVu}, {}});
    EXPECT_EQ(fonts.FontPath(FontWeight::Regular), game);
    EXPECT_EQ(fonts.Measure(star, 30), dejavu.Measure(star, 30));
}

TEST_F(RenderTextDamagedFont, NothingUsableMeansNoTextAndNoCrash) {
    // Each list has only damaged files. The library must then say it is not ready, and its text
    // calls must return empty results.
    FontLibrary fonts(FontCandidates{{junk_, cut_}, {cut_}, {junk_}});
    EXPECT_FALSE(fonts.Ready());
    EXPECT_TRUE(fonts.Render("Worm", 24).Empty());
    EXPECT_EQ(fonts.Measure("Worm", 24), Vec2());
}

class RenderTextCache : public RenderText {
  protected:
    // Creates no real textures but keeps their sizes and number, which is how the tests see what
    // the cache holds. Each cache is local to its test and so goes before this backend does.
    NullRenderBackend backend_;
};

TEST_F(RenderTextCache, HitsReturnTheSameTextureAndKeysSeparateStyles) {
    TextCache cache(backend_, fonts_);
    TextTexture a = cache.Get(kNick, 24);
    ASSERT_NE(a.texture, 0u);
    // A hit: the same text, size and style give the same texture and add no entry. Each of the
    // next three lines changes one part of the key, which makes the four entries counted below.
    EXPECT_EQ(cache.Get(kNick, 24).texture, a.texture);
    EXPECT_NE(cache.Get(kNick, 25).texture, a.texture);
    EXPECT_NE(cache.Get(kNick, 24, {FontWeight::Bold, 0}).texture, a.texture);
    EXPECT_NE(cache.Get(kNick, 24, {FontWeight::Regular, 1}).texture, a.texture);
    EXPECT_EQ(cache.Count(), 4u);
    TextTexture empty = cache.Get("", 24);
    // Nothing is drawn for empty text, so there is no texture, but its size still has the line
    // height.
    EXPECT_EQ(empty.texture, 0u);
    EXPECT_EQ(empty.size.y, float(fonts_.LineHeight(24)));
}

TEST_F(RenderTextCache, HeadlessSizesMatchRenderedOnes) {
    TextCache cache(backend_, fonts_);
    for (const char* s : {kNick, "Play", "Best: 12345", "W"}) {
        // Renders directly from the fonts as the reference, so the cache's size is checked against
        // a real picture although the backend draws nothing.
        Image img = fonts_.Render(s, 28, {FontWeight::Bold, 0});
        TextTexture t = cache.Get(s, 28, {FontWeight::Bold, 0});
        EXPECT_EQ(t.size, Vec2(float(img.w), float(img.h))) << s;
        EXPECT_EQ(backend_.TextureSize(t.texture), t.size) << s;
    }
}

TEST_F(RenderTextCache, EvictsLeastRecentlyUsedButNothingFromThisFrame) {
    // The limit is three entries, so the fourth text below forces one out.
    TextCache cache(backend_, fonts_, 3);
    backend_.BeginFrame(Color::Black());
    TextureId a = cache.Get("a", 20).texture, b = cache.Get("b", 20).texture;
    TextureId c = cache.Get("c", 20).texture;
    // Entries used in the current frame are protected, so a new frame must begin before a, b or c
    // can be given up.
    backend_.BeginFrame(Color::Black());
    EXPECT_EQ(cache.Get("a", 20).texture, a);  // a is now the most recent
    // With a just used, the order from oldest is b, c, a, and making room for d costs b only.
    cache.Get("d", 20);
    EXPECT_EQ(backend_.TextureSize(b), Vec2());  // b was the least recent
    EXPECT_NE(backend_.TextureSize(a), Vec2());
    EXPECT_NE(backend_.TextureSize(c), Vec2());
    EXPECT_EQ(cache.Count(), 3u);

    // More distinct texts in one frame than the cap: all stay until the frame is over.
    backend_.BeginFrame(Color::Black());
    std::vector<TextureId> now;
    for (const char* s : {"e", "f", "g", "h", "i"}) now.push_back(cache.Get(s, 20).texture);
    for (TextureId t : now) EXPECT_NE(backend_.TextureSize(t), Vec2());
    backend_.BeginFrame(Color::Black());
    // The frame before left at least five entries. With j added, this one call has to remove
    // several to get back to three.
    cache.Get("j", 20);
    EXPECT_EQ(cache.Count(), 3u);
}

TEST_F(RenderTextCache, ReleasesItsTextures) {
    {
        // The inner block ends the cache's life while the backend is still there, so the count
        // after it shows what the destructor gave back.
        TextCache cache(backend_, fonts_);
        cache.Get("one", 20);
        cache.Get("two", 20);
        EXPECT_EQ(backend_.TextureCount(), 2u);
    }
    EXPECT_EQ(backend_.TextureCount(), 0u);
}

}  // namespace
}  // namespace wm
