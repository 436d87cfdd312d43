// The application shell started headless, as the program starts it, without the game on top.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/app.hpp"
#include "platform/core/log.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;

AppConfig Headless(const std::string& dataDir, uint64_t seed, std::string arguments) {
    AppConfig cfg;
    cfg.headless = true;
    cfg.seed = seed;
    cfg.dataDir = dataDir;
    cfg.arguments = std::move(arguments);
    return cfg;
}

class AppStart : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wm-app-start-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        Log::SetEchoToStderr(false);
        Log::ClearRecent();
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetEchoToStderr(true);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(AppStart, EveryRunOpensTheSharedLogWithVersionSeedAndArguments) {
    for (uint64_t seed : {7u, 8u}) {
        App app(Headless(dir_.string(), seed, "--headless --seed " + std::to_string(seed)));
        ASSERT_TRUE(app.Start());
        Log::Write("during run " + std::to_string(seed));
        Log::CloseFile();
    }
    std::vector<std::string> texts;
    std::ifstream in(dir_ / "wrigglemoor.log");
    for (std::string line; std::getline(in, line);) texts.push_back(line.substr(24));
    const std::string v = WM_VERSION;
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Wrigglemoor " + v + " started; seed 7; arguments: --headless --seed 7",
                         "during run 7",
                         "Wrigglemoor " + v + " started; seed 8; arguments: --headless --seed 8",
                         "during run 8"}));
}

TEST_F(AppStart, ASeedFromTheClockIsNamedSoTheRunCanBeRepeated) {
    App app(Headless(dir_.string(), 0, ""));
    ASSERT_TRUE(app.Start());
    ASSERT_NE(app.seed(), 0u);
    std::string seed = std::to_string(app.seed());
    EXPECT_TRUE(Log::Contains("Wrigglemoor " WM_VERSION " started; seed " + seed +
                              " (drawn from the clock; --seed " + seed +
                              " plays this run again); arguments: (none)"));
    EXPECT_EQ(app.Stats()["seed"], app.seed());
}

}  // namespace
}  // namespace wm
