// The services as the game wires them: a share from the results screen and from the main
// menu (picture in the cache folder, text on the clipboard, the note on the screen), the
// update offer closing back onto the menu it covered, and the version check at start against
// a server on the loopback, with its settings in the data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "arena/worm_manager.hpp"
#include "arena/worm_name.hpp"
#include "content/share_toast_ui.hpp"
#include "meta/game_manager.hpp"
#include "platform/app/desktop.hpp"
#include "platform/app/replay_file.hpp"
#include "platform/core/log.hpp"
#include "platform/crypto/base64.hpp"
#include "platform/crypto/rsa_key.hpp"
#include "platform/render/png.hpp"
#include "platform/scene/scene.hpp"
#include "program/recorded_run.hpp"
#include "services/remote_version.hpp"
#include "services/sharing.hpp"
#include "services/social.hpp"
#include "support/loopback_server.hpp"
#include "support/playable_game.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;
using test::PlayableGame;

// The cache folder a test's shares go to: XDG_CACHE_HOME points at a folder of its own.
class CacheFolder {
  public:
    CacheFolder() {
        dir_ = fs::temp_directory_path() / ("wm-cache-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    }
    ~CacheFolder() {
        if (old_.empty())
            unsetenv("XDG_CACHE_HOME");
        else
            setenv("XDG_CACHE_HOME", old_.c_str(), 1);
        fs::remove_all(dir_);
    }
    fs::path Picture() const { return dir_ / "wrigglemoor" / kSharedPictureName; }

  private:
    fs::path dir_;
    std::string old_;
};

// Byte 25 of a PNG file is its colour type: 2 is RGB, 6 RGBA.
int PngColourType(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

class SharingWiredTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok);
        g.WaitForMainMenu();
        g.Frames(1);
        game = &g.controller();
    }
    ShareToast* Toast() {
        std::vector<ShareToast*> all;
        g.app->scene().FindAll(all, true);
        return all.empty() ? nullptr : all.front();
    }

    CacheFolder cache;  // before the game: its shares go here
    PlayableGame g{9, false, {}, /*pictures=*/true};
    Game_Manager* game = nullptr;
};

TEST_F(SharingWiredTest, TheResultsShareSendsTheFrameAndTheLengthAndSaysWhere) {
    g.StartMatch();
    g.Frames(5);
    g.arena().latestPoint = "1,234";
    g.arena().SharePoint();
    g.Frames(2);
    const fs::path picture = cache.Picture();
    ASSERT_TRUE(fs::exists(picture));
    std::optional<Image> png = LoadPng(picture.string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    EXPECT_EQ(PngColourType(picture), 2) << "24-bit RGB";
    EXPECT_EQ(ClipboardText(), SharePointText("1,234", MSocial::RateUrl()));
    EXPECT_NE(ClipboardText().find("I've just reached 1,234 Point!"), std::string::npos);
    EXPECT_EQ(g.app->Stats()["share_file"], picture.string());
    ShareToast* toast = Toast();
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->Panel->ActiveSelf());
    EXPECT_EQ(toast->Line->Text(), ShareToastText(picture.string(), false));
    EXPECT_EQ(toast->Folder, picture.parent_path().string());
    EXPECT_TRUE(toast->OpenFolderButton->ActiveSelf());
    // The note goes by itself.
    g.Frames(60 * 9);
    EXPECT_FALSE(toast->Panel->ActiveSelf());
}

TEST_F(SharingWiredTest, TheMainMenusShareSendsTheGamesPictureAndTheInvitation) {
    g.Click(PlayableGame::Button(game->MainMenu.get(), "ShareGameButton"));
    g.Frames(2);
    std::optional<Image> png = LoadPng(cache.Picture().string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, game->ShareImg.w);
    EXPECT_EQ(png->h, game->ShareImg.h);
    EXPECT_EQ(ClipboardText(), ShareGameText(MSocial::RateUrl()));
    EXPECT_EQ(game->RateUrl, MSocial::RateUrl());
}

// In the browser the note says what the browser did with the share, and a browser has no
// folder to open; a desktop share after it brings the button back.
TEST_F(SharingWiredTest, TheBrowsersNoteSaysWhatHappenedAndOffersNoFolder) {
    ShareToast* toast = Toast();
    ASSERT_TRUE(toast);
    struct Case {
        WebShareOutcome outcome;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{WebShareEnd::Shared, false, ""},
         "Shared! The picture and the text went where you chose."},
        {{WebShareEnd::Cancelled, false, "AbortError"}, "Not shared: the share was cancelled."},
        {{WebShareEnd::Downloaded, true, ""},
         "Shared! The text is on the clipboard, the picture downloaded as\nshared img.png"},
        {{WebShareEnd::Downloaded, false, "Document is not focused."},
         "Shared! The text could not be copied; the picture downloaded as\nshared img.png"},
        {{WebShareEnd::Failed, false, "NotAllowedError"},
         "Not shared: the browser refused the picture."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BrowserShareToastText(c.outcome, kSharedPictureName), c.text);
        ShowShareNote(*toast, BrowserShareToastText(c.outcome, kSharedPictureName), "");
        g.Frames(1);
        EXPECT_TRUE(toast->Panel->ActiveSelf());
        EXPECT_EQ(toast->Line->Text(), c.text);
        EXPECT_FALSE(toast->OpenFolderButton->ActiveSelf());
    }
    g.Click(PlayableGame::Button(game->MainMenu.get(), "ShareGameButton"));
    g.Frames(2);
    EXPECT_EQ(toast->Line->Text(), ShareToastText(cache.Picture().string(), false));
    EXPECT_TRUE(toast->OpenFolderButton->ActiveSelf());
    EXPECT_EQ(toast->Folder, cache.Picture().parent_path().string());
}

TEST(UpdateOfferWired, ClosingItBringsBackTheMenuItCovered) {
    PlayableGame g(3);
    ASSERT_TRUE(g.ok);
    while (!g.controller().Started()) g.Frames(1);
    Game_Manager& game = g.controller();
    // A first start: the name entry is under the offer.
    ASSERT_EQ(game.ShownMenu(), game.LoginMenu.get());
    game.ForceUpdate();
    EXPECT_EQ(game.ShownMenu(), game.UpdateMenu.get());
    EXPECT_FALSE(game.LoginMenu->ActiveSelf());
    g.Frames(1);
    g.Click(PlayableGame::Button(game.UpdateMenu.get(), "LaterButton"));
    EXPECT_EQ(game.ShownMenu(), game.LoginMenu.get());
    // Over the main menu, closed by the back key.
    game.SetUsername("Ann");
    game.ForceUpdate();
    g.Frames(1);
    g.PressKey(Key::Escape);
    EXPECT_EQ(game.ShownMenu(), game.MainMenu.get());
}

// The game's own settings in the data folder point the check at a server on the loopback;
// its key pair is made for the test.
class VersionCheckWiredTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedNames_ = WormName::Names();
        savedLink_ = WormName::UpdateLink();
        server.server.Get("/version.txt", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(text, "text/plain");
        });
        server.Start();
        dir = fs::temp_directory_path() / ("wm-version-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::ClearRecent();
    }
    void TearDown() override {
        server.Stop();
        RestoreNames();
        fs::remove_all(dir);
    }
    // As a new run of the program finds them.
    void RestoreNames() {
        WormName::Names() = savedNames_;
        WormName::UpdateLink() = savedLink_;
    }
    void WriteSettings(const std::string& address) {
        RsaKey key;
        ASSERT_TRUE(RsaKey::Generate(1024, key));
        std::vector<uint8_t> cipher;
        ASSERT_TRUE(key.Encrypt({address.begin(), address.end()}, cipher));
        nlohmann::json j;
        j["RSAKey"] = key.ToXml();
        j["Encrypted"] = EncodeBase64(cipher);
        j["AppVersion"] = "0.1";
        std::ofstream(dir / kServiceSettingsFile) << j.dump();
    }
    // Frames until the check is done (the fetch runs on its own thread).
    void RunUntilChecked(PlayableGame& g) {
        for (int i = 0; i < 3000; ++i) {
            g.Frames(1);
            const RemoteVersion* r = g.controller().Remote.get();
            if (r && g.controller().Started() && r->State() != RemoteState::Pending &&
                r->State() != RemoteState::Idle)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "the check never ended";
    }
    int LinesWith(const std::string& part) {
        int n = 0;
        for (const std::string& line : Log::Recent()) n += line.find(part) != std::string::npos;
        return n;
    }

    test::LoopbackServer server;
    std::string text = "9.9,https://example.org/new,Zed,IAmKing";
    fs::path dir;

  private:
    std::vector<std::string> savedNames_;
    std::string savedLink_;
};

TEST_F(VersionCheckWiredTest, ANewerVersionOpensTheOfferAndANicknameJoins) {
    WriteSettings(server.Url("/version.txt"));
    size_t before = WormName::Names().size();
    PlayableGame g(5, false, dir, false, /*online=*/true);
    ASSERT_TRUE(g.ok);
    RunUntilChecked(g);
    g.Frames(2);  // both routines have had their answer
    Game_Manager& game = g.controller();
    EXPECT_EQ(game.Remote->State(), RemoteState::Ok);
    EXPECT_EQ(game.ShownMenu(), game.UpdateMenu.get());
    EXPECT_EQ(WormName::UpdateLink(), "https://example.org/new");
    EXPECT_EQ(game.UpdateLink(), "https://example.org/new");
    EXPECT_EQ(WormName::Names().size(), before + 1) << "IAmKing is one of the game's own";
    EXPECT_EQ(WormName::Names().back(), "Zed");
    EXPECT_EQ(g.app->Stats()["remote"], "ok");
}

TEST_F(VersionCheckWiredTest, WithoutTheServerBothFetchesLogTheirErrorAndTheGameGoesOn) {
    WriteSettings("http://127.0.0.1:1/version.txt");
    size_t before = WormName::Names().size();
    PlayableGame g(5, false, dir, false, /*online=*/true);
    ASSERT_TRUE(g.ok);
    RunUntilChecked(g);
    g.Frames(30);
    Game_Manager& game = g.controller();
    EXPECT_EQ(game.Remote->State(), RemoteState::Failed);
    EXPECT_EQ(LinesWith(game.Remote->FailureReason()), 2) << "one line per fetch";
    EXPECT_EQ(WormName::Names().size(), before);
    EXPECT_EQ(game.ShownMenu(), game.LoginMenu.get());
    EXPECT_EQ(std::string(g.app->Stats()["remote"]).rfind("failed: ", 0), 0u);
    g.WaitForMainMenu();
    g.StartMatch();
    g.Frames(10);
    EXPECT_TRUE(g.arena().playing);
}

// The server's answer is part of what a recording keeps: the replay, with no server, opens the
// offer at the same frame and ends in the same state.
TEST_F(VersionCheckWiredTest, ARunThatMetTheServerReplaysWithoutIt) {
    WriteSettings(server.Url("/version.txt"));
    const fs::path file = dir / "run.wmr";
    std::string recorded;
    {
        GameOptions options;
        ReplayHeader header = RecordingHeader(GameAppConfig(), options, 5, dir.string());
        test::HeadlessGame g(
            5, options, false, dir,
            [&](App& app) {
                std::string why;
                EXPECT_TRUE(app.StartRecording(file.string(), header, &why)) << why;
            },
            /*online=*/true);
        ASSERT_TRUE(g.ok);
        Game_Manager& game = *g.game().game;
        for (int i = 0; i < 3000 && game.ShownMenu() != game.UpdateMenu.get(); ++i) {
            g.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(game.ShownMenu(), game.UpdateMenu.get());
        g.Frames(30);
        EXPECT_EQ(g.app->Finish(), 0);
        recorded = g.app->Stats()["state_hash"];
    }
    server.Stop();
    RestoreNames();
    std::string problem;
    std::optional<ReplayContents> contents = ReadReplayFile(file.string(), &problem);
    ASSERT_TRUE(contents) << problem;
    AppConfig cfg = GameAppConfig();
    GameOptions options;
    ASSERT_TRUE(ApplyRecordedSettings(contents->header, cfg, options, &problem)) << problem;
    options.recordsDir = (dir / "replay-records").string();
    ASSERT_TRUE(PutBackSavedRecords(contents->header, options.recordsDir, &problem)) << problem;
    test::HeadlessGame g(cfg.seed, options, false, dir / "replay-data",
                         [&](App& app) { app.StartReplay(std::move(*contents)); });
    for (int guard = 0; !g.app->ShouldQuit() && guard < 100000; ++guard) g.app->RunFrame();
    g.app->Finish();
    nlohmann::ordered_json stats = g.app->Stats();
    EXPECT_EQ(stats["replay_hash"], recorded);
    EXPECT_EQ(stats["replay_matches"], true);
    EXPECT_EQ(stats["menu"], "UpdateMenu");
    EXPECT_EQ(stats["update_link"], "https://example.org/new");
}

}  // namespace
}  // namespace wm
