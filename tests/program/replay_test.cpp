// A recorded run played again gives the same match, frame for frame: the pilot's pointer,
// a window's uneven frame times, the saved records and the nickname list all come from the
// recording.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arena/worm_manager.hpp"
#include "arena/worm_name.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "program/recorded_run.hpp"
#include "support/headless_game.hpp"
#include "support/scratch_folder.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A window's frame times: never two alike in a row, around 60 a second, with a stall.
float JitteringFrame(int frame) {
    static constexpr float kTimes[] = {0.0151f, 0.0183f, 0.0167f, 0.0209f,
                                       0.0139f, 0.0172f, 0.0161f};
    if (frame % 997 == 500) return 0.25f;  // more than the longest frame the game takes
    return kTimes[frame % 7];
}

class Replay : public ::testing::Test {
  protected:
    void SetUp() override { names_ = WormName::Names(); }
    void TearDown() override { WormName::Names() = names_; }
    fs::path Dir(const std::string& name) const { return root_ / name; }

    static GameOptions BotOptions() {
        GameOptions o;
        o.autoplay = true;
        o.bot = true;
        return o;
    }

    // A run whose bot loses twice in three minutes: the replay crosses two restarts.
    static constexpr uint64_t kSeed = 1;

    // Records `frames` frames of a bot's run on `dataDir` with a window's clock; `during`
    // runs before each frame. Returns the state hash the run ended with.
    std::string Record(const fs::path& file, const fs::path& dataDir, int frames,
                       const std::function<void(int)>& during = {},
                       std::optional<CalendarDate> day = std::nullopt) {
        GameOptions options = BotOptions();
        AppConfig cfg = GameAppConfig();
        ReplayHeader header = RecordingHeader(cfg, options, kSeed, dataDir.string());
        test::HeadlessGame g(kSeed, options, false, dataDir, [&](App& app) {
            if (day) app.time().SetClock([d = *day] { return d; });
            std::string why;
            EXPECT_TRUE(app.StartRecording(file.string(), header, &why)) << why;
        });
        g.app->time().SetFixedStep(std::nullopt);
        int frame = 0;
        g.app->SetFrameClock([&frame] { return JitteringFrame(frame++); });
        for (int i = 0; i < frames; ++i) {
            if (during) during(i);
            g.app->RunFrame();
        }
        EXPECT_EQ(g.app->Finish(), 0);
        return g.app->Stats()["state_hash"];
    }

    // Plays `file` back on `dataDir` until it ends; the run's statistics.
    nlohmann::ordered_json Play(const fs::path& file, const fs::path& dataDir,
                                BotPilot** pilot = nullptr) {
        std::string problem;
        std::optional<ReplayContents> contents = ReadReplayFile(file.string(), &problem);
        EXPECT_TRUE(contents) << problem;
        if (!contents) return {};
        AppConfig cfg = GameAppConfig();
        GameOptions options;
        EXPECT_TRUE(ApplyRecordedSettings(contents->header, cfg, options, &problem)) << problem;
        options.recordsDir = Dir("replay-records").string();
        EXPECT_TRUE(PutBackSavedRecords(contents->header, options.recordsDir, &problem)) << problem;
        test::HeadlessGame g(cfg.seed, options, false, dataDir,
                             [&](App& app) { app.StartReplay(std::move(*contents)); });
        if (pilot) *pilot = g.program->pilot();
        for (int guard = 0; !g.app->ShouldQuit() && guard < 1000000; ++guard) g.app->RunFrame();
        g.app->Finish();
        return g.app->Stats();
    }

    test::ScratchFolder root_{"wm-replay"};
    std::vector<std::string> names_;
};

// Three minutes of a bot's matches (it dies and starts again) with a window's frame times,
// on saved records of an earlier run; replayed on a data folder of other records.
TEST_F(Replay, ABotsMinutesWithAWindowsClockPlayBackToTheSameHash) {
    fs::path data = Dir("data"), other = Dir("other");
    {
        test::HeadlessGame earlier(77, true, false, false, data);
        earlier.Frames(120);
        earlier.game().game->gameData.PlayerName = "Recorder";
        earlier.app->Finish();
        test::HeadlessGame another(78, true, false, false, other);
        another.Frames(60);
    }
    const std::string records = test::FileText(data / GameProgram::kPreferencesFile);
    const std::string otherRecords = test::FileText(other / GameProgram::kPreferencesFile);
    ASSERT_NE(records, otherRecords);

    fs::path file = Dir("bot.wmr");
    const int kFrames = 3 * 60 * 60;
    std::string recorded = Record(file, data, kFrames);

    BotPilot* pilot = reinterpret_cast<BotPilot*>(1);
    nlohmann::ordered_json replayed = Play(file, other, &pilot);
    EXPECT_EQ(pilot, nullptr) << "the bot does not fly in a replay";
    EXPECT_EQ(replayed["frames"], kFrames);
    EXPECT_EQ(replayed["recorded_hash"], recorded);
    EXPECT_EQ(replayed["replay_hash"], recorded);
    EXPECT_EQ(replayed["state_hash"], recorded);
    EXPECT_EQ(replayed["replay_matches"], true);
    EXPECT_GE(replayed["matches"].get<int>(), 2) << "the run is to cross a restart";
    EXPECT_EQ(replayed["player_name"], "Recorder") << "the recorded records, not the folder's";
    // The folder replayed on keeps its own records untouched.
    EXPECT_EQ(test::FileText(other / GameProgram::kPreferencesFile), otherRecords);
}

// A list that grows while the run goes (as the server's nicknames come in) is in force in the
// replay from the same frame, and the rivals that take its names are the same.
TEST_F(Replay, TheNicknameListInForceComesFromTheRecording) {
    fs::path file = Dir("names.wmr");
    const std::vector<std::string> extra = {"Quill", "Ravel", "Sorrel", "Tansy", "Umber"};
    // Recorded on a day long past, which the replay sees too.
    std::string recorded = Record(
        file, Dir("data"), 1800,
        [&](int frame) {
            if (frame == 40) WormName::Names() = extra;
        },
        CalendarDate{2020, 2, 29});
    std::string problem;
    std::optional<ReplayContents> contents = ReadReplayFile(file.string(), &problem);
    ASSERT_TRUE(contents) << problem;
    ASSERT_EQ(contents->notes.size(), 2u);
    EXPECT_EQ(contents->notes[0].frame, 0);
    EXPECT_EQ(contents->notes[0].text, NicknamesText(names_));
    EXPECT_EQ(contents->notes[1].frame, 40);
    EXPECT_EQ(contents->notes[1].text, NicknamesText(extra));

    WormName::Names() = names_;
    nlohmann::ordered_json replayed = Play(file, Dir("replay"));
    EXPECT_EQ(replayed["replay_matches"], true);
    EXPECT_EQ(WormName::Names(), extra);
    const std::string records =
        test::FileText(Dir("replay-records") / GameProgram::kPreferencesFile);
    EXPECT_NE(records.find(R"(\"LatestLoginTime\":{\"Day\":29,\"Month\":2,\"Year\":2020})"),
              std::string::npos)
        << records;
}

// The results' Save replay keeps the run so far (recorded in memory) in the data folder,
// named by the day and the match's length; it plays back to the state of the frame it was
// asked in, while the run goes on.
TEST_F(Replay, TheResultsSaveTheRunSoFarAsAReplay) {
    fs::path data = Dir("data");
    GameOptions options = BotOptions();
    ReplayHeader header = RecordingHeader(GameAppConfig(), options, kSeed, data.string());
    // Pressed as a player does, through the pointer, twice.
    UiScript script;
    std::string error;
    ASSERT_TRUE(
        ParseUiScript("wait-for GameOverMenu 5000\npress SaveReplayButton\nwait 3\n"
                      "press SaveReplayButton\n",
                      script, error))
        << error;
    options.uiScript = script;
    test::HeadlessGame g(kSeed, options, false, data, [&](App& app) {
        std::string why;
        EXPECT_TRUE(app.StartRecording("", header, &why)) << why;
    });
    g.app->time().SetFixedStep(std::nullopt);
    int frame = 0;
    g.app->SetFrameClock([&frame] { return JitteringFrame(frame++); });
    auto label = [&g]() -> std::string {
        std::vector<UIButton*> buttons;
        g.app->scene().FindAll(buttons, true);
        for (UIButton* b : buttons)
            if (b->object()->Name() == "SaveReplayButton")
                return b->object()->GetChild(0)->GetComponent<UIText>()->Text();
        return "(no button)";
    };
    EXPECT_EQ(label(), "Save replay");
    while (label() != "Saved" && frame < 5000) g.Frames(1);
    ASSERT_EQ(label(), "Saved");
    const std::string savedHash = g.app->Stats()["state_hash"];
    const int savedFrames = frame;
    const auto seconds = static_cast<int>(g.game().arena->EstimatedTime);
    g.Frames(30);  // the run goes on, and saves once more

    CalendarDate d = g.app->time().Today();
    char name[64];
    std::snprintf(name, sizeof name, "replay-%04d-%02d-%02d-%ds", d.year, d.month, d.day, seconds);
    const fs::path first = data / "replays" / (std::string(name) + ".wmr");
    ASSERT_TRUE(fs::exists(first)) << first;
    EXPECT_TRUE(fs::exists(data / "replays" / (std::string(name) + "-2.wmr")))
        << "a second save of the same length on the same day keeps the first";
    // The next match's results offer it anew.
    Game_Manager& game = *g.game().game;
    while (game.GameOverMenu->ActiveSelf() && frame < 8000) g.Frames(1);
    EXPECT_EQ(label(), "Saved") << "hidden, it keeps its word";
    while (!game.GameOverMenu->ActiveSelf() && frame < 8000) g.Frames(1);
    ASSERT_TRUE(game.GameOverMenu->ActiveSelf());
    EXPECT_EQ(label(), "Save replay");

    nlohmann::ordered_json replayed = Play(first, Dir("replay"));
    EXPECT_EQ(replayed["frames"], savedFrames);
    EXPECT_EQ(replayed["recorded_hash"], savedHash);
    EXPECT_EQ(replayed["replay_matches"], true);
}

TEST(RecordedRun, NicknamesOfAnyBytesSurviveTheirText) {
    const std::vector<std::vector<std::string>> lists = {
        {}, {""}, {"a:b", "12:x", "nul\0in"s}, {"\xff\xfe", "Zoë", "Long name"}};
    for (const auto& list : lists) EXPECT_EQ(NicknamesFromText(NicknamesText(list)), list);
    for (const char* bad : {"3:ab", "x:a", ":a", "2a", "99999999999:a"})
        EXPECT_FALSE(NicknamesFromText(bad)) << bad;
}

TEST(RecordedRun, SettingsComeBackAsTheCommandLineGaveThem) {
    AppConfig cfg = GameAppConfig();
    cfg.width = 1024;
    cfg.height = 640;
    GameOptions game;
    game.autoplay = true;
    game.touch = true;
    game.menuPreview = true;
    game.steering = SteeringMode::PointerDirection;
    game.rivals = 123;
    ReplayHeader header = RecordingHeader(cfg, game, 99, "/nonexistent");
    AppConfig back = GameAppConfig();
    GameOptions gameBack;
    std::string why;
    ASSERT_TRUE(ApplyRecordedSettings(header, back, gameBack, &why)) << why;
    EXPECT_EQ(back.width, 1024);
    EXPECT_EQ(back.height, 640);
    EXPECT_EQ(back.seed, 99u);
    EXPECT_TRUE(gameBack.autoplay);
    EXPECT_TRUE(gameBack.touch);
    EXPECT_FALSE(gameBack.bot);
    EXPECT_TRUE(gameBack.menuPreview);
    EXPECT_EQ(gameBack.steering, SteeringMode::PointerDirection);
    EXPECT_EQ(gameBack.rivals, 123);
    for (const ReplayRecordFile& f : header.records) EXPECT_FALSE(f.present) << f.name;

    struct Bad {
        const char* settings;
        const char* why;
    };
    for (
        Bad b :
        {Bad{"[]", "the recorded settings are not a JSON object"},
         Bad{R"({"autoplay":1})", "the recorded settings have no true or false \"autoplay\""},
         Bad{R"({"autoplay":true,"touch":false,"bot":false,"menu_preview":false,"headless":true,"width":1024,"height":640,"rivals":5001,"steering":null})",
             "the recorded settings have no number of rivals"},
         Bad{R"({"autoplay":true,"touch":false,"bot":false,"menu_preview":false,"headless":true,"width":1024,"height":640,"rivals":5,"steering":"sideways"})",
             "the recorded settings have an unknown \"steering\""}}) {
        ReplayHeader h = header;
        h.settings = b.settings;
        EXPECT_FALSE(ApplyRecordedSettings(h, back, gameBack, &why)) << b.settings;
        EXPECT_EQ(why, b.why);
    }
}

TEST(RecordedRun, SavedRecordsGoBackOnlyIntoTheirFolder) {
    const test::ScratchFolder dir("wm-records");
    std::ofstream(dir / "options.json") << "stale";
    ReplayHeader h;
    h.records = {{"preferences.json", true, "{\"x\":\"1\"}"}, {"options.json", false, ""}};
    std::string why;
    ASSERT_TRUE(PutBackSavedRecords(h, dir.Path().string(), &why)) << why;
    EXPECT_EQ(test::FileText(dir / "preferences.json"), "{\"x\":\"1\"}");
    EXPECT_FALSE(fs::exists(dir / "options.json")) << "absent when the run read it";
    for (const char* name : {"../escape.json", "", "..", "sub/x"}) {
        h.records = {{name, true, "x"}};
        EXPECT_FALSE(PutBackSavedRecords(h, dir.Path().string(), &why)) << name;
        EXPECT_EQ(why, std::string("the recording names a saved record \"") + name + "\"");
    }
    EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escape.json"));
}

}  // namespace
}  // namespace wm
