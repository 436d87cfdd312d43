/*
 * Exercises the log through its static interface and then reads back both places a line goes: the
 * list in memory and the file on disk. Since Log's state is shared by the whole process, the
 * fixture gives each test an empty memory, no leftover files and a quiet stderr, and puts the
 * settings back afterwards. File lines are compared with their time stamp stripped, so that they
 * can be matched against the lines in memory.
 */
#include "platform/core/log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace wm {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "2026-12-24 00:33:12.345 " in front of every line of the file.
const std::regex kStamped(R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\.\d{3} (.*))");

// A line without a stamp comes back marked instead of dropped, so a comparison with the expected
// texts fails and shows the offending line.
std::string Text(const std::string& fileLine) {
    std::smatch m;
    return std::regex_match(fileLine, m, kStamped) ? m[2].str() : "<no time stamp> " + fileLine;
}

std::vector<std::string> Texts(const fs::path& path) {
    std::vector<std::string> out;
    for (const std::string& line : ReadLines(path)) out.push_back(Text(line));
    return out;
}

class LogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        path_ = fs::temp_directory_path() / ("wm-log-test-" + std::to_string(getpid()) + ".log");
        rotated_ = path_.string() + ".1";
        fs::remove(path_);
        fs::remove(rotated_);
        Log::SetEchoToStderr(false);
        Log::ClearRecent();
    }
    void TearDown() override {
        // The file is closed before it is removed, and the limit goes back up because some tests
        // shrink it to a few hundred bytes.
        Log::CloseFile();
        Log::SetFileLimit(1 << 20);
        Log::SetEchoToStderr(true);
        fs::remove(path_);
        fs::remove(rotated_);
    }
    fs::path path_, rotated_;
};

TEST_F(LogFile, PlainLinesReachMemoryAsWrittenAndTheFileStamped) {
    ASSERT_TRUE(Log::OpenFile(path_.string()));
    Log::Write("Null Tail");
    WM_LOG_WARN("pool at %d", 4000);
    Log::CloseFile();
    EXPECT_TRUE(Log::Contains("Null Tail")) << "the game's own lines stay exactly as written";
    auto recent = Log::Recent();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0], "Null Tail");
    EXPECT_NE(recent[1].find("log_test.cpp"), std::string::npos) << "levelled lines say where";
    EXPECT_NE(recent[1].find("pool at 4000"), std::string::npos);
    EXPECT_EQ(Texts(path_), recent) << "the file holds the same lines behind a time stamp";
}

TEST_F(LogFile, TheStampIsTheLocalTimeOfWriting) {
    // A zone far from UTC, so that a stamp in UTC (or a stale clock) is hours out.
    const char* oldTz = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = oldTz ? oldTz : "";
    // POSIX counts offsets west of Greenwich, so "XXX-5" is five hours ahead of UTC.
    setenv("TZ", "XXX-5", 1);
    tzset();
    ASSERT_TRUE(Log::OpenFile(path_.string()));
    Log::Write("now");
    Log::CloseFile();
    std::time_t now = std::time(nullptr);
    std::vector<std::string> lines = ReadLines(path_);
    ASSERT_EQ(lines.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, kStamped)) << lines[0];
    std::tm stamp{};
    ASSERT_NE(strptime(m[1].str().c_str(), "%Y-%m-%d %H:%M:%S", &stamp), nullptr);
    // A negative value makes mktime work out daylight saving itself; strptime does not fill it in
    // from this format.
    stamp.tm_isdst = -1;
    EXPECT_LE(std::abs(std::difftime(now, std::mktime(&stamp))), 5.0) << lines[0];
    if (oldTz) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(LogFile, EachRunBeginsWithItsOwnLine) {
    // Both rounds open the same path, so the second must append: all four lines are expected at
    // the end.
    for (const char* run : {"first run; seed 1", "second run; seed 2"}) {
        ASSERT_TRUE(Log::OpenFile(path_.string()));
        Log::BeginRun(run);
        Log::Write(std::string("played ") + run);
        Log::CloseFile();
    }
    EXPECT_EQ(Texts(path_),
              (std::vector<std::string>{"first run; seed 1", "played first run; seed 1",
                                        "second run; seed 2", "played second run; seed 2"}));
    EXPECT_TRUE(Log::Contains("second run; seed 2")) << "the run's line is an ordinary line too";
}

TEST_F(LogFile, RotatesOnceItPassesTheLimitKeepingOneOlderFile) {
    // Each line in the file is 24 bytes of stamp and space, the text and a newline: the header
    // takes 35 bytes and each "line NN" 32, so 227 bytes hold the header and seven lines
    // exactly; the eighth passes the limit.
    Log::SetFileLimit(227);
    ASSERT_TRUE(Log::OpenFile(path_.string()));
    Log::BeginRun("run header");
    // Six numbered lines give 35 + 6 * 32 = 227, which does not yet pass the limit. The seventh
    // gives 259; it still goes into the old file, and the rotation comes after it.
    for (int i = 0; i < 30; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "line %02d", i);
        Log::Write(text);
    }
    // Rotated after lines 06, 13, 20 and 27; each new file starts with the run's line.
    EXPECT_EQ(Texts(rotated_),
              (std::vector<std::string>{"run header", "line 21", "line 22", "line 23", "line 24",
                                        "line 25", "line 26", "line 27"}));
    EXPECT_EQ(Texts(path_), (std::vector<std::string>{"run header", "line 28", "line 29"}));
    EXPECT_FALSE(fs::exists(path_.string() + ".2"));
    // The header and 30 lines make 31: the header repeated at the top of each new file is not
    // added to memory again.
    EXPECT_EQ(Log::Recent().size(), 31u) << "memory keeps what the file let go";
}

TEST_F(LogFile, AFileAlreadyPastTheLimitIsRotatedOnOpening) {
    {
        std::ofstream old(path_);
        old << std::string(300, 'x') << "\n";
    }
    Log::SetFileLimit(200);
    ASSERT_TRUE(Log::OpenFile(path_.string()));
    Log::Write("fresh");
    // Read raw, since the old line has no stamp. The log is still open here, so a written line has
    // to reach the file without waiting for CloseFile.
    EXPECT_EQ(ReadLines(rotated_), (std::vector<std::string>{std::string(300, 'x')}));
    EXPECT_EQ(Texts(path_), (std::vector<std::string>{"fresh"}));
}

TEST_F(LogFile, AFileThatCannotBeOpenedSaysWhy) {
    std::string why;
    // SetUp removed path_, so the parent folder is missing too and opening must not create it.
    EXPECT_FALSE(Log::OpenFile((path_ / "no-such-folder" / "x.log").string(), &why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_EQ(Log::FilePath(), "");
    fs::create_directory(path_);  // a folder where the file should be
    EXPECT_FALSE(Log::OpenFile(path_.string(), &why));
    EXPECT_EQ(why, "Is a directory");
    fs::remove(path_);
}

}  // namespace
}  // namespace wm
