// The program's options file: what is written reads back, keys of other versions survive,
// a file that cannot be understood gives the defaults and is kept aside whole, and the arena's
// setting is read at start and saved whenever it changes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "arena/worm_manager.hpp"
#include "program/program_options.hpp"
#include "program/program_settings.hpp"
#include "support/headless_game.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes over unchanged, so a text with bytes that are not UTF-8 compares
// exactly. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The unnamed stream closes at the end of the statement, so the
// bytes are written before the next line of a test reads them.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class OptionsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the fixture's address
        // keeps apart fixtures alive in one process. Both can come round again, so a folder left
        // under the same name is cleared first.
        dir = fs::temp_directory_path() / ("wm-options-" + std::to_string(getpid()) + "-" +
                                           std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is made here: each test starts with no options file.
        file = dir / kOptionsFileName;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(OptionsFileTest, WhatIsSavedReadsBackAndKeysOfOtherVersionsStay) {
    EXPECT_EQ(LoadProgramOptions(dir.string()).steering, SteeringMode::FollowPointer)
        << "no file: the defaults";
    EXPECT_FALSE(fs::exists(file));
    WriteAll(file, R"({"volume": 0.25, "steering": "follow", "later": {"a": [1, 2]}})");
    // Starting from "follow", the first round changes the mode and the second changes it back.
    // Each round loads what the last one saved, so the unknown keys have to survive two rewrites.
    for (SteeringMode mode : {SteeringMode::PointerDirection, SteeringMode::FollowPointer}) {
        SCOPED_TRACE(SteeringModeName(mode));
        ProgramOptions o = LoadProgramOptions(dir.string());
        // The JSON in o.file still holds the old name at this point; saving has to put the new
        // mode over it.
        o.steering = mode;
        std::string why;
        ASSERT_TRUE(SaveProgramOptions(dir.string(), o, &why)) << why;
        ProgramOptions back = LoadProgramOptions(dir.string());
        EXPECT_EQ(back.steering, mode);
        EXPECT_EQ(back.file["volume"], 0.25);
        EXPECT_EQ(back.file["later"]["a"][1], 2);
        EXPECT_EQ(back.file["steering"], SteeringModeName(mode));
    }
    EXPECT_FALSE(fs::exists(dir / "options.json.bad"));
    // A file without the key is a good file with the default.
    WriteAll(file, R"({"volume": 1})");
    EXPECT_EQ(LoadProgramOptions(dir.string()).steering, SteeringMode::FollowPointer);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(OptionsFileTest, AFileThatCannotBeUnderstoodGivesTheDefaultsAndIsKeptAside) {
    // Besides broken JSON, these are well-formed texts with the wrong root, the wrong type of
    // value or an unknown name. "Direction" fails because case counts, and null is not taken as a
    // missing key, which would be a good file.
    const char* const bad[] = {
        "",
        "{\"steering\": \"direction\"",  // cut short
        "[\"direction\"]",
        "\"direction\"",
        "{\"steering\": 1}",
        "{\"steering\": null}",
        "{\"steering\": \"Direction\"}",
        "{\"steering\": \"sideways\"}",
        "\xff\xfe{}",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // With the last round's copy gone, the one found below can only come from this text.
        fs::remove(dir / "options.json.bad");
        WriteAll(file, text);
        ProgramOptions o = LoadProgramOptions(dir.string());
        EXPECT_EQ(o.steering, SteeringMode::FollowPointer);
        EXPECT_TRUE(o.file.is_object() && o.file.empty()) << "nothing of the bad file is kept";
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadAll(dir / "options.json.bad"), text) << "kept whole";
    }
}

TEST_F(OptionsFileTest, SavingIntoAFolderThatCannotTakeTheFileSaysWhy) {
    // A folder in the file's place makes the write fail whatever rights the test runs with.
    fs::create_directories(file);  // a folder where the file would go
    ProgramOptions o;
    o.steering = SteeringMode::PointerDirection;
    std::string why;
    EXPECT_FALSE(SaveProgramOptions(dir.string(), o, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(LoadProgramOptions(dir.string()).steering, SteeringMode::FollowPointer);
    EXPECT_TRUE(fs::is_directory(file)) << "not taken for a bad file and moved";
}

// The settings on the real arena of the game.
class ProgramSettingsTest : public OptionsFileTest {
  protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; the wrapper stops
        // this one too.
        ASSERT_NO_FATAL_FAILURE(OptionsFileTest::SetUp());
        ASSERT_TRUE(g.ok);
        arena = g.game().arena.get();
        ASSERT_TRUE(arena);
    }
    // Built before SetUp makes the folder, so the game has not read the options file the tests
    // write there.
    test::HeadlessGame g{7, false};
    WormManager* arena = nullptr;
};

TEST_F(ProgramSettingsTest, TheFileSetsTheArenaAndEveryChangeIsWritten) {
    WriteAll(file, R"({"steering": "direction", "other": true})");
    ProgramSettings settings(dir.string(), *arena);
    EXPECT_EQ(arena->Steering(), SteeringMode::PointerDirection);
    // The whole text is kept, so even a rewrite that only changed the JSON's layout would show.
    const std::string asRead = ReadAll(file);

    arena->SetSteering(SteeringMode::PointerDirection);
    EXPECT_EQ(ReadAll(file), asRead) << "no change, no write";
    arena->SetSteering(SteeringMode::FollowPointer);
    EXPECT_EQ(LoadProgramOptions(dir.string()).steering, SteeringMode::FollowPointer);
    EXPECT_EQ(LoadProgramOptions(dir.string()).file["other"], true);
    // With the file gone, any write would bring it back: setting the same mode must not, and the
    // real change after it must.
    fs::remove(file);
    arena->SetSteering(SteeringMode::FollowPointer);
    EXPECT_FALSE(fs::exists(file)) << "setting what is set writes nothing";
    arena->SetSteering(SteeringMode::PointerDirection);
    EXPECT_EQ(LoadProgramOptions(dir.string()).steering, SteeringMode::PointerDirection);
}

TEST_F(ProgramSettingsTest, TheCommandLinesChoiceWinsAndIsSaved) {
    WriteAll(file, R"({"steering": "follow"})");
    {
        // The third argument beats the "follow" in the file and is saved during construction, with
        // no call to SetSteering from the test.
        ProgramSettings settings(dir.string(), *arena, SteeringMode::PointerDirection);
        EXPECT_EQ(arena->Steering(), SteeringMode::PointerDirection);
        EXPECT_EQ(LoadProgramOptions(dir.string()).steering, SteeringMode::PointerDirection);
    }
    // The arena outlives the settings, so their end must also end the listening. The arena now
    // follows the pointer while the file keeps "direction".
    arena->SetSteering(SteeringMode::FollowPointer);
    EXPECT_EQ(LoadProgramOptions(dir.string()).steering, SteeringMode::PointerDirection)
        << "settings gone, nothing listens";
}

TEST(ProgramSettingsStart, TheGameReadsItsOptionsBeforeTheFirstFrame) {
    test::HeadlessGame g(7, false);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.game().arena->Steering(), SteeringMode::FollowPointer);
    // No settings object is made here and no frame has run: the saving is the program's own, in
    // place once the game is built.
    g.game().arena->SetSteering(SteeringMode::PointerDirection);
    EXPECT_EQ(LoadProgramOptions(g.app->dataDir()).steering, SteeringMode::PointerDirection)
        << "the program saves into its data folder";
    EXPECT_EQ(g.app->Stats()["steering"], "direction");
}

}  // namespace
}  // namespace wm
