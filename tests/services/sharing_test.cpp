// Sharing: both texts exactly, blanks and line breaks included; the picture written to the
// one shared file after the frame, the second share overwriting the first, then the sheet.
#include "services/sharing.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/png.hpp"
#include "support/test_scene.hpp"

namespace wm {
namespace {

// Checks the wording of the two share texts, then runs the Sharing component in a test scene with
// its sheet, cache folder and screenshot replaced. A call to Share only leaves a request; the next
// frame writes the picture and hands path, subject and text to the sheet. SheetLog keeps what it
// was handed, so the test can tell when the sheet was reached and with what.
TEST(SharingTexts, TheRecommendationAndTheBoastReadExactly) {
    EXPECT_EQ(ShareGameText("https://store.example/w"),
              "Let's play Wrigglemoor with me!\n\nhttps://store.example/w\n\nIt's gonna be fun!! "
              "^-^");
    EXPECT_EQ(SharePointText("1234", "https://store.example/w"),
              "This game is so fun!!\nI've just reached 1234 Point!\n\nhttps://store.example/w\n\n"
              "Let's play and beat me!\nIt's gonna be fun!! ^-^");
    // The second line: the length between two blanks.
    std::string boast = SharePointText("77", "u");
    // The search starts over from the character after the first break, so the distance to the next
    // break is the length of the second line.
    size_t line = boast.find('\n') + 1;
    EXPECT_EQ(boast.substr(line, boast.find('\n', line) - line), "I've just reached 77 Point!");
}

// Stands in for the system's sheet and records each call in order.
struct SheetLog final : ShareSheet {
    struct Entry {
        std::string path, subject, text;
    };
    std::vector<Entry> shares;
    void Share(const std::string& path, const std::string& subject,
               const std::string& text) override {
        shares.push_back({path, subject, text});
    }
};

TEST(Sharing, APictureIsWrittenAfterTheFrameAndEveryShareOverwritesTheOneFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wm-share-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    test::TestScene ts;
    auto* sharing = ts->CreateObject("Sharing")->AddComponent<Sharing>();
    auto sheet = std::make_shared<SheetLog>();
    sharing->Sheet = sheet;
    sharing->CacheFolder = [dir] { return dir.string(); };
    // The size, 4 by 3, differs from the 2 by 2 picture shared first, so the width read back from
    // the file tells which of them was written.
    sharing->Screenshot = [] { return Image(4, 3, PackRgba8(10, 20, 30, 255)); };
    ts.Frames(1);

    sharing->Share(false, Image(2, 2, PackRgba8(255, 0, 0, 255)), "first");
    EXPECT_TRUE(sheet->shares.empty()) << "not before the frame is drawn";
    ts.Frames(1);
    const std::string path = (dir / "shared img.png").string();
    ASSERT_EQ(sheet->shares.size(), 1u);
    EXPECT_EQ(sheet->shares[0].path, path);
    EXPECT_EQ(sheet->shares[0].subject, "Wrigglemoor");
    EXPECT_EQ(sheet->shares[0].text, "first");
    std::optional<Image> first = LoadPng(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->w, 2);
    EXPECT_EQ(ChannelR(first->At(1, 1)), 255u);

    // With true the picture comes from Screenshot, so the empty image passed here is not what gets
    // written.
    sharing->Share(true, Image(), "second");
    ts.Frames(1);
    ASSERT_EQ(sheet->shares.size(), 2u);
    EXPECT_EQ(sheet->shares[1].path, path);
    std::optional<Image> second = LoadPng(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->w, 4) << "the screenshot replaced the first picture";
    EXPECT_EQ(second->h, 3);
    // (3, 2) is the last pixel of the 4 by 3 screenshot, and 30 is its blue value.
    EXPECT_EQ(ChannelB(second->At(3, 2)), 30u);
    EXPECT_EQ(sharing->LastFile(), path);

    // Nothing to write: logged, and the sheet is not opened.
    sharing->Screenshot = [] { return Image(); };
    sharing->Share(true, Image(), "third");
    ts.Frames(1);
    EXPECT_EQ(sheet->shares.size(), 2u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wm
