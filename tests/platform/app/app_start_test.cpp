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

// A program of the tests' own: the shell takes every name from its configuration.
AppConfig Headless(const std::string& dataDir, uint64_t seed, std::string arguments) {
    // Nothing here depends on the user's own setup, so a test can take this as a configuration
    // that starts and spoil a single field of it.
    AppConfig cfg;
    cfg.name = "Testbed";
    cfg.dataFolderName = "testbed";
    cfg.logFileName = "testbed-runs.log";
    cfg.headless = true;
    cfg.seed = seed;
    cfg.dataDir = dataDir;
    cfg.arguments = std::move(arguments);
    return cfg;
}

// The log belongs to the process and not to a fixture object, so each test starts with the recent
// lines emptied and ends with the file closed and the echo to stderr on again.
class AppStart : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, so the folder is removed both before and after each.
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
        // With the file closed, the second Start has to open it again, and the first run's two
        // lines must survive that.
        Log::CloseFile();
    }
    std::vector<std::string> texts;
    std::ifstream in(dir_ / "testbed-runs.log");
    // The first 24 characters stand before the message and are dropped. A shorter line would make
    // substr throw and so fail the test.
    for (std::string line; std::getline(in, line);) texts.push_back(line.substr(24));
    const std::string v = WM_VERSION;
    // Comparing whole lists also catches a line too many, a lost first run or a wrong order.
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "Testbed " + v + " started; seed 7; arguments: --headless --seed 7", "during run 7",
            "Testbed " + v + " started; seed 8; arguments: --headless --seed 8", "during run 8"}));
}

TEST_F(AppStart, ASeedFromTheClockIsNamedSoTheRunCanBeRepeated) {
    // A seed of 0 asks the shell to draw one itself, which is why the seed is read back from the
    // app below.
    App app(Headless(dir_.string(), 0, ""));
    ASSERT_TRUE(app.Start());
    ASSERT_NE(app.seed(), 0u);
    std::string seed = std::to_string(app.seed());
    EXPECT_TRUE(Log::Contains("Testbed " WM_VERSION " started; seed " + seed +
                              " (drawn from the clock; --seed " + seed +
                              " plays this run again); arguments: (none)"));
    EXPECT_EQ(app.Stats()["seed"], app.seed());
}

// Without a name of each kind the shell would write into a folder or a file of nobody's
// choosing: it says which one is missing and starts nothing, not even the data folder.
TEST_F(AppStart, AProgramThatNamesNoProductFolderOrLogFileDoesNotStart) {
    struct Case {
        // A lambda that captures nothing converts to a plain function pointer, so each row can
        // carry its own way to spoil the configuration.
        void (*clear)(AppConfig&);
        const char* missing;
    };
    const Case cases[] = {
        {[](AppConfig& c) { c.name.clear(); }, "product (AppConfig::name)"},
        {[](AppConfig& c) { c.dataFolderName.clear(); }, "data folder (AppConfig::dataFolderName)"},
        {[](AppConfig& c) { c.logFileName.clear(); }, "log file (AppConfig::logFileName)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Otherwise the message of an earlier case would still be among the recent lines.
        Log::ClearRecent();
        AppConfig cfg = Headless(dir_.string(), 7, "");
        c.clear(cfg);
        App app(cfg);
        EXPECT_FALSE(app.Start());
        bool said = false;
        for (const std::string& line : Log::Recent())
            said = said || line.find(std::string("the program names no ") + c.missing +
                                     "; it cannot start") != std::string::npos;
        EXPECT_TRUE(said);
        // SetUp removed the folder and did not make it again, so if it exists here, Start made it.
        EXPECT_FALSE(fs::exists(dir_));
    }
}

}  // namespace
}  // namespace wm
