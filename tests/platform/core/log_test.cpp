#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.hpp"

namespace wm {
namespace {

TEST(Log, PlainLinesReachMemoryAndTheFile) {
    auto path = std::filesystem::temp_directory_path() / "wm-log-test.log";
    std::filesystem::remove(path);
    Log::SetEchoToStderr(false);
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::ClearRecent();
    Log::Write("Null Tail");
    WM_LOG_WARN("pool at %d", 4000);
    Log::CloseFile();
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(Log::Contains("Null Tail")) << "the game's own lines stay exactly as written";
    auto recent = Log::Recent();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_NE(recent[1].find("log_test.cpp"), std::string::npos) << "levelled lines say where";
    EXPECT_NE(recent[1].find("pool at 4000"), std::string::npos);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("Null Tail\n", 0), 0u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace wm
