// UI scripts: every line read the way the README describes it, bad lines refused with their
// line number, and scripts run on the real game, headless: a match started with a key, lost on
// purpose (the pointer left in the screen's corner steers the worm away until it dies), the
// results' Home and Restart pressed by name, typed text and pictures taken along the way.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "meta/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/scene.hpp"
#include "program/ui_script.hpp"
#include "program/ui_script_runner.hpp"
#include "support/headless_game.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;
using Kind = UiAction::Kind;

TEST(UiScriptParse, EveryActionReadsAsWritten) {
    struct Case {
        const char* line;
        Kind kind;
        std::string text;
        // Key::Unknown stands for "no key" in the rows whose action is not a key press.
        Key key;
        int64_t frames;
    };
    // The rows with odd spacing fix the trimming: "type  Ann  Lee " loses the spaces at both ends
    // but keeps the two inside, giving "Ann  Lee". Key names match in either case ("escape",
    // "num1"), a screenshot path may hold spaces, and the carriage return of a "\r\n" file is
    // dropped, as in "quit\r".
    const Case cases[] = {
        {"press RestartButton", Kind::Press, "RestartButton", Key::Unknown, 600},
        {"  press   HomeButton  ", Kind::Press, "HomeButton", Key::Unknown, 600},
        {"type Ann", Kind::Type, "Ann", Key::Unknown, 0},
        {"type  Ann  Lee ", Kind::Type, "Ann  Lee", Key::Unknown, 0},
        {"type Zoë", Kind::Type, "Zoë", Key::Unknown, 0},
        {"key Return", Kind::Key, "", Key::Return, 0},
        {"key escape", Kind::Key, "", Key::Escape, 0},
        {"key F12", Kind::Key, "", Key::F12, 0},
        {"key num1", Kind::Key, "", Key::Num1, 0},
        {"key A", Kind::Key, "", Key::A, 0},
        {"key RightAlt", Kind::Key, "", Key::RightAlt, 0},
        {"wait 1", Kind::Wait, "", Key::Unknown, 1},
        {"wait 1000000000", Kind::Wait, "", Key::Unknown, 1000000000},
        {"wait-for GameOverMenu", Kind::WaitFor, "GameOverMenu", Key::Unknown, 600},
        {"wait-for MainMenu 3600", Kind::WaitFor, "MainMenu", Key::Unknown, 3600},
        {"wait-gone HouseAd", Kind::WaitGone, "HouseAd", Key::Unknown, 600},
        {"wait-gone HouseAd 1200", Kind::WaitGone, "HouseAd", Key::Unknown, 1200},
        {"focus-lost", Kind::FocusLost, "", Key::Unknown, 0},
        {"screenshot shots/one picture.png", Kind::Screenshot, "shots/one picture.png",
         Key::Unknown, 0},
        {"quit", Kind::Quit, "", Key::Unknown, 0},
        {"quit\r", Kind::Quit, "", Key::Unknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UiScript s;
        std::string error;
        ASSERT_TRUE(ParseUiScript(c.line, s, error)) << error;
        // Fatal, because the next line indexes the first action.
        ASSERT_EQ(s.actions.size(), 1u);
        const UiAction& a = s.actions[0];
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.text, c.text);
        EXPECT_EQ(a.key, c.key);
        EXPECT_EQ(a.frames, c.frames);
        EXPECT_EQ(a.line, 1);
    }
}

TEST(UiScriptParse, CommentsAndBlankLinesAreSkippedButCounted) {
    UiScript s;
    std::string error;
    ASSERT_TRUE(ParseUiScript("# start\n\n  \t\nkey Return\r\n  # wait\nwait 3\n", s, error));
    ASSERT_EQ(s.actions.size(), 2u);
    EXPECT_EQ(s.actions[0].line, 4);
    EXPECT_EQ(s.actions[1].line, 6);
    // The same script object goes in again while it still holds two actions. Parsing has to
    // replace them, not append, and an empty text is a valid script with nothing to do.
    EXPECT_TRUE(ParseUiScript("", s, error));
    EXPECT_TRUE(s.actions.empty());
}

TEST(UiScriptParse, ABadLineIsRefusedWithItsNumberAndWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Action words are case sensitive ("Press" is refused) although key names are not. Unknown and
    // Count are refused as key names too, so a script cannot name a value that is no real key. For
    // wait, 0 and 1000000001 sit just outside the accepted range on either side.
    const Case cases[] = {
        {"jump",
         "unknown action 'jump' (press, type, key, wait, wait-for, wait-gone, focus-lost, "
         "screenshot, quit)"},
        {"wait-gone", "wait-gone: expected an object's name"},
        {"wait-gone HouseAd 0", "wait-gone: after the name, expected a whole number"},
        {"focus-lost now", "focus-lost: takes nothing after it; got 'focus-lost now'"},
        {"Press RestartButton", "unknown action 'Press'"},
        {"press", "press: expected an object's name"},
        {"press Restart Button", "press: one name without spaces, then nothing"},
        {"type", "type: expected the text to type"},
        {"type   ", "type: expected the text to type"},
        {"key", "key: expected a key's name"},
        {"key Enter", "key: unknown key 'Enter'"},
        {"key Unknown", "key: unknown key 'Unknown'"},
        {"key Count", "key: unknown key 'Count'"},
        {"key A B", "key: one key a line"},
        {"wait", "wait: expected a whole number of frames from 1 to 1000000000, got ''"},
        {"wait 0", "got '0'"},
        {"wait -5", "got '-5'"},
        {"wait 3x", "got '3x'"},
        {"wait 1000000001", "got '1000000001'"},
        {"wait 2 3", "got '2 3'"},
        {"wait-for", "wait-for: expected an object's name"},
        {"wait-for GameOverMenu 0", "wait-for: after the name, expected a whole number"},
        {"wait-for GameOverMenu soon", "got 'soon'"},
        {"screenshot", "screenshot: expected the picture's path"},
        {"screenshot /tmp", "screenshot: /tmp is a folder; nothing would be written"},
        {"quit now", "quit: takes nothing after it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UiScript s;
        std::string error;
        // The bad line goes third, after a good action and a comment, so the expected number shows
        // that comments count. The good lines around it must not rescue the script.
        const std::string text = std::string("wait 1\n# fine\n") + c.line + "\nquit\n";
        ASSERT_FALSE(ParseUiScript(text, s, error));
        // rfind with position 0 can match only at the start, so this is a "starts with" check.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        // A substring match, so a row may give only the telling part of a long message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// These errors carry no "line N:" prefix, because no line was reached. The temp folder serves as a
// path that exists but is not a regular file.
TEST(UiScriptParse, AFileThatCannotBeReadSaysSo) {
    UiScript s;
    std::string error;
    EXPECT_FALSE(LoadUiScript("/no/such/script.txt", s, error));
    EXPECT_EQ(error, "does not exist");
    EXPECT_FALSE(LoadUiScript(fs::temp_directory_path().string(), s, error));
    EXPECT_EQ(error, "is not a file");
}

// The whole game with a script, the way --ui-script runs it.
class UiScriptRun : public ::testing::Test {
  protected:
    // Parses the text, hands the script to a new seeded game and keeps a pointer to the runner
    // that game made. A fatal assertion in here returns only from Start, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop the test as well. It may be called again in one test;
    // each call replaces the game.
    void Start(const std::string& text, bool pictures = false, const fs::path& dataDir = {}) {
        UiScript script;
        std::string error;
        ASSERT_TRUE(ParseUiScript(text, script, error)) << error;
        script.source = "test";
        GameOptions options;
        options.uiScript = std::move(script);
        // Assigning the new game alone would not do: make_unique would build it before the old one
        // was destroyed.
        g.reset();  // one game, one SDL at a time
        g = std::make_unique<test::HeadlessGame>(7, std::move(options), pictures, dataDir);
        ASSERT_TRUE(g->ok);
        runner = g->program->uiScript();
        ASSERT_TRUE(runner);
    }
    // Frames until the script quits, fails or `limit` frames have run; the frames run.
    int RunUntilQuit(int limit) {
        // The count includes the frame in which the script quit or failed. A result equal to
        // `limit` may mean that the script was still running, so tests check Done or Failed too.
        int n = 0;
        while (n < limit && !g->app->ShouldQuit()) {
            g->Frames(1);
            ++n;
        }
        return n;
    }
    // Looked up through g on each call, so the result follows the current game after a second
    // Start.
    WormManager* arena() { return g->game().arena.get(); }
    Game_Manager* game() { return g->game().game.get(); }

    std::unique_ptr<test::HeadlessGame> g;
    // Not owned: it comes from g's program and must not be used once g is reset.
    UiScriptRunner* runner = nullptr;
};

TEST_F(UiScriptRun, AMatchLostOnPurposeThenHomeAndRestartPressedByName) {
    ASSERT_NO_FATAL_FAILURE(
        Start("wait 2\n"
              "type Ann\n"  // a first start: the name entry
              "key Return\n"
              "key Return\n"  // the main menu's default button: Play
              "wait-for GameOverMenu 3600\n"
              "press HomeButton\n"
              "wait-for MainMenu 5\n"
              "key Return\n"
              "wait-for GameOverMenu 7200\n"  // an idle worm lasts a while in this one
              "press RestartButton\n"
              "wait 1\n"
              "quit\n"));
    // Watch the script's steps from outside, frame by frame.
    int frames = 0;
    bool sawHome = false;
    // The two waits for the results may take 3600 + 7200 = 10800 frames, and the other steps add
    // only a few, so 12000 leaves room for the script to end or fail by itself.
    while (frames < 12000 && !g->app->ShouldQuit()) {
        g->Frames(1);
        ++frames;
        // The frame after Home's click: the match has ended and the main menu is back.
        if (!sawHome && game()->MainMenu->ActiveSelf() && g->program->MatchesStarted() == 1) {
            sawHome = true;
            EXPECT_FALSE(arena()->playing);
            EXPECT_FALSE(game()->GameOverMenu->ActiveSelf());
        }
    }
    EXPECT_TRUE(sawHome);
    EXPECT_TRUE(runner->Done()) << runner->Error();
    EXPECT_FALSE(runner->Failed()) << runner->Error();
    EXPECT_TRUE(runner->Finish());
    EXPECT_TRUE(g->app->ShouldQuit());
    // Restart waits a tenth of a second before the next match: the script quit within it.
    EXPECT_EQ(g->program->MatchesStarted(), 2);
    // The third match is still only a pending call on the arena, which is why the count above is
    // 2: one match from each Play.
    EXPECT_TRUE(g->app->scene().routines().IsInvoking(arena(), "Restart"));
    EXPECT_GE(g->app->Stats()["deaths"].get<int>(), 2) << "the player died twice";
}

// A first start, a name, the shop, a background bought by its buttons; the program ends and
// starts again on the same data folder: the coins paid and the floor bought are still there.
TEST_F(UiScriptRun, AShopPurchaseWalkedByScriptOutlivesTheProgram) {
    // The process id keeps test processes running side by side out of each other's folder.
    // Clearing it first matters because a leftover save would skip the first start that the script
    // types its name into.
    fs::path dir = fs::temp_directory_path() / ("wm-ui-shop-" + std::to_string(getpid()));
    fs::remove_all(dir);
    ASSERT_NO_FATAL_FAILURE(
        Start("wait 2\n"
              "type Ann\n"
              "key Return\n"
              "wait-for MainMenu 5\n"
              "press ShopButton\n"
              "press BackgroundsTab\n"
              "press NextPageButton\n"
              "press BuyButton\n"
              "wait-for BuyMenu 5\n"
              "press ConfirmBuyButton\n"
              "wait-for ShopMenu 5\n"
              "press BackButton\n"
              "quit\n",
              false, dir));
    RunUntilQuit(600);
    // Fatal, since the second half means nothing if the purchase was never made.
    ASSERT_FALSE(runner->Failed()) << runner->Error();
    EXPECT_TRUE(runner->Done());
    EXPECT_EQ(game()->Coins(), 2000);

    // Start destroys the first game before it builds the second, so the second can know the name,
    // coins and floor only from the folder. This script types no name, yet must end up in the main
    // menu.
    ASSERT_NO_FATAL_FAILURE(Start("wait 2\nquit\n", false, dir));
    RunUntilQuit(60);
    EXPECT_FALSE(runner->Failed()) << runner->Error();
    EXPECT_EQ(game()->gameData.PlayerName, "Ann");
    EXPECT_EQ(game()->Coins(), 2000);
    // Background 0 is there without being bought; 1 is the one the script paid for, and it must
    // also be the selected one.
    EXPECT_EQ(game()->UnlockData().Backgrounds.UnlockedItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(game()->UnlockData().Backgrounds.SelectedItems, 1);
    EXPECT_TRUE(game()->MainMenu->ActiveSelf());
    // The saved selection must reach the scene too, so the sprite actually shown is compared, not
    // just the stored index.
    EXPECT_EQ(game()->BackgroundImage->GetComponent<SpriteRenderer>()->GetSprite(),
              game()->Backgrounds[1].Image);
    // The game goes first, so that its data folder is not removed while the program still runs on
    // it.
    g.reset();
    fs::remove_all(dir);
}

TEST_F(UiScriptRun, RestartPressedPlaysTheNextMatch) {
    ASSERT_NO_FATAL_FAILURE(
        Start("wait 2\n"
              "type Ann\n"
              "key Return\n"
              "key Return\n"
              "wait-for GameOverMenu 3600\n"
              "press RestartButton\n"
              "wait 12\n"
              "quit\n"));
    // Enough for the longest wait of 3600 frames plus the short steps. At 60 frames a second the
    // restart delay is about 6 frames, so the script's wait of 12 passes it.
    RunUntilQuit(8000);
    EXPECT_FALSE(runner->Failed()) << runner->Error();
    EXPECT_TRUE(runner->Done());
    EXPECT_EQ(g->program->MatchesStarted(), 2) << "the tenth of a second has passed";
    EXPECT_TRUE(arena()->playing);
    EXPECT_TRUE(arena()->PlayerWorm());
    EXPECT_FALSE(game()->GameOverMenu->ActiveSelf());
    EXPECT_TRUE(game()->InGameMenu->ActiveSelf());
}

TEST_F(UiScriptRun, EachActionTakesOneFrameAndWaitsTakeTheirCount) {
    // 1 (type) + 3 (wait) + 1 (key) + 1 (quit): the run ends with the quit's frame.
    ASSERT_NO_FATAL_FAILURE(Start("type Ann Lee\nwait 3\nkey F3\nquit\n"));
    std::vector<std::string> typed;
    std::vector<bool> f3;
    // The hook runs once a frame, in the quit's frame too, so both lists end with six entries. It
    // holds references to these local vectors, so no frame may run after this test returns.
    g->app->AddFrameHook([&] {
        typed.push_back(g->app->input().Text());
        f3.push_back(g->app->input().KeyDown(Key::F3));
    });
    EXPECT_EQ(RunUntilQuit(100), 6);
    EXPECT_TRUE(runner->Finish());
    // Typed text lasts one frame only. Frame 1 has the text, frames 2 to 4 are the wait, frame 5
    // has the key and frame 6 the quit, so F3 is down at index 4 alone.
    EXPECT_EQ(typed, (std::vector<std::string>{"Ann Lee", "", "", "", "", ""}));
    EXPECT_EQ(f3, (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_TRUE(g->program->debugView().On()) << "F3 reached the program as a key press";
}

TEST_F(UiScriptRun, WhatTheSceneCannotDoEndsTheRunWithTheLine) {
    struct Case {
        const char* script;
        const char* error;
        int frames;  // run, the failing one included
    };
    const Case cases[] = {
        {"wait 2\npress NoSuchButton\nquit\n", "line 2: no button named 'NoSuchButton'", 3},
        {"wait 2\npress RestartButton\nquit\n", "line 2: button 'RestartButton' is not shown", 3},
        {"# results never come\nwait-for GameOverMenu 5\nquit\n",
         "line 2: 'GameOverMenu' not shown within 5 frames", 5},
        {"wait-for NoSuchThing 3\n", "line 1: 'NoSuchThing' not shown within 3 frames", 3},
        {"screenshot /no/such/folder/shot.png\n",
         "line 1: screenshot /no/such/folder/shot.png "
         "not written",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh game for each row, so frames count from zero. Pictures are on, so the screenshot
        // row fails because of its folder.
        ASSERT_NO_FATAL_FAILURE(Start(c.script, true));
        EXPECT_EQ(RunUntilQuit(100), c.frames);
        EXPECT_TRUE(runner->Failed());
        EXPECT_FALSE(runner->Finish());
        // Read after Finish, so it also shows that Finish keeps the first error and does not
        // replace it with the one for a run cut short.
        EXPECT_EQ(runner->Error(), c.error);
    }
}

TEST_F(UiScriptRun, ARunThatEndsBeforeTheScriptDoesFails) {
    ASSERT_NO_FATAL_FAILURE(Start("wait 2\nkey Return\nwait 50\nquit\n"));
    g->Frames(10);
    EXPECT_FALSE(runner->Failed());
    // Being unfinished is no failure while the run goes on; Finish is what turns it into one and
    // names the line it stopped at. Hence Failed is asked before it.
    EXPECT_FALSE(runner->Finish());
    EXPECT_EQ(runner->Error(), "line 3: the run ended before this line was done");
}

// Reads the whole file unchanged, without newline translation. A file that cannot be opened gives
// an empty vector, not an error.
std::vector<char> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(UiScriptRun, AScreenshotIsTheFrameAsLastDrawnWhenItsLineComes) {
    // The fixture's address joins the process id to make the folder name more distinct.
    const fs::path dir =
        fs::temp_directory_path() / ("wm-ui-shots-" + std::to_string(getpid()) + "-" +
                                     std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string menu = (dir / "menu.png").string(), match = (dir / "match.png").string();
    ASSERT_NO_FATAL_FAILURE(Start("wait 3\nscreenshot " + menu + "\nkey Return\nwait 30\n" +
                                      "screenshot " + match + "\nquit\n",
                                  true));
    uint64_t shotFrame = 0;  // none yet
    // Notes the first frame in which the picture exists. The hook must see it within the frame of
    // the screenshot's own line, so 4 means that the file was written before the hook ran in that
    // frame.
    g->app->AddFrameHook([&] {
        if (shotFrame == 0 && fs::exists(menu)) shotFrame = g->app->time().FrameCount();
    });
    RunUntilQuit(100);
    EXPECT_FALSE(runner->Failed()) << runner->Error();
    EXPECT_EQ(shotFrame, 4u) << "taken before the fourth frame runs";
    // The picture is the scene after three frames: the same as a run that stops there.
    g.reset();
    // The same seed without a script, so three frames here must draw what the scripted run drew
    // during its "wait 3". The scripted game was released first because only one may exist at a
    // time.
    test::HeadlessGame still(7, GameOptions{}, true);
    std::string stillPath = (dir / "still.png").string();
    ASSERT_TRUE(still.ok);
    still.Frames(3);
    ASSERT_TRUE(still.app->SavePicture(stillPath)) << "the test game draws too";
    // Compares the files byte by byte, so drawing and PNG encoding must both repeat exactly for
    // the same seed. Two missing files would also compare equal; the size check below rules that
    // out.
    EXPECT_EQ(ReadBytes(menu), ReadBytes(stillPath));
    const std::vector<char> a = ReadBytes(menu), b = ReadBytes(match);
    ASSERT_GT(a.size(), 24u);
    // The letters follow the first byte of a PNG file's signature. The size check before it keeps
    // these iterators in range.
    EXPECT_EQ(std::string(a.begin() + 1, a.begin() + 4), "PNG");
    EXPECT_NE(a, b) << "the match is another picture";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wm
