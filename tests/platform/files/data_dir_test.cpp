/*
 * Checks where a program's data and cache folders are placed and whether they can be made and
 * written. The resolving tests feed rows of XDG and HOME values through the process environment
 * and compare the path that comes out, while the making tests work on real folders under the
 * temporary directory. The environment is shared by the whole process, so the tests that change it
 * save the old values first and put them back at the end.
 */
#include "platform/files/data_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace wm {
namespace {

namespace fs = std::filesystem;

TEST(DataDir, WritabilityIsProvedByWritingNotByPermissions) {
    // The process id keeps two runs at the same time apart; remove_all clears what an earlier run
    // with the same id may have left.
    fs::path base = fs::temp_directory_path() / ("wm-data-dir-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::ofstream(base / "plain-file") << "not a folder";
    fs::create_directories(base / "read-only");
    chmod((base / "read-only").c_str(), 0500);
    struct Case {
        std::string dir;
        bool writable;
        std::string why;
    };
    // The first row names two levels that do not exist yet, so parents must be made too. The
    // reasons are the system's own error texts.
    const Case cases[] = {
        {(base / "fresh" / "nested").string(), true, ""},
        {base.string(), true, ""},
        // Root writes anywhere the mode bits forbid; sysfs and procfs refuse root as well.
        {"/sys", false, "Permission denied"},
        {"/proc/wm-no-such/data", false, "No such file or directory"},
        {(base / "plain-file").string(), false, "Not a directory"},
        {(base / "read-only").string(), geteuid() == 0, geteuid() == 0 ? "" : "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        std::string why;
        EXPECT_EQ(MakeWritableDir(c.dir, &why), c.writable);
        EXPECT_EQ(why, c.why);
        if (c.writable) {
            EXPECT_TRUE(fs::is_directory(c.dir));
            // By the second row base holds plain-file, read-only and fresh, so the folder need not
            // be empty; a name starting with a dot is what counts as a leftover.
            for (const auto& entry : fs::directory_iterator(c.dir))
                EXPECT_NE(entry.path().filename().string()[0], '.') << "left " << entry.path();
        }
    }
    chmod((base / "read-only").c_str(), 0700);
    fs::remove_all(base);
}

// The folder is named by the program; the user's data place decides where it goes.
TEST(DataDir, TheProgramsFolderGoesUnderTheUsersDataPlace) {
    // The value is copied into a string because a later setenv may invalidate getenv's pointer.
    // nullopt keeps "unset" apart from "set but empty", so each can be restored as it was.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    struct Case {
        const char* xdg;   // null: unset
        const char* home;  // null: unset
        std::string explicitDir;
        std::string expected;
    };
    // An explicit folder wins and is used as given, without "testbed" added. An empty
    // XDG_DATA_HOME counts as unset, and with HOME missing too the result is relative to the
    // working directory.
    const Case cases[] = {
        {"/x/data", "/home/u", "", "/x/data/testbed"},
        {"", "/home/u", "", "/home/u/.local/share/testbed"},
        {nullptr, "/home/u", "", "/home/u/.local/share/testbed"},
        {nullptr, nullptr, "", "./testbed-data"},
        {"/x/data", "/home/u", "/chosen/here", "/chosen/here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are set or unset for each row, so no row inherits a value from the one
        // before.
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(ResolveDataDir("testbed", c.explicitDir), c.expected);
    }
    // EXPECT_EQ does not leave the test, so this restoring runs even after a row has failed.
    xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

TEST(DataDir, TheCacheFolderFollowsXdgCacheHomeAndIsMadeWhenAsked) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> xdg = saved("XDG_CACHE_HOME"), home = saved("HOME");
    struct Case {
        const char* xdg;   // null: unset
        const char* home;  // null: unset
        std::string expected;
    };
    // A relative XDG_CACHE_HOME is passed over in favour of HOME, just like an empty one.
    const Case cases[] = {
        {"/x/cache", "/home/u", "/x/cache/testbed"},
        {"relative/cache", "/home/u", "/home/u/.cache/testbed"},
        {"", "/home/u", "/home/u/.cache/testbed"},
        {nullptr, "/home/u", "/home/u/.cache/testbed"},
        {nullptr, nullptr, "./testbed-cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        c.xdg ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(ResolveCacheDir("testbed"), c.expected);
    }

    fs::path base = fs::temp_directory_path() / ("wm-cache-dir-" + std::to_string(getpid()));
    fs::remove_all(base);
    setenv("XDG_CACHE_HOME", (base / "cache").c_str(), 1);
    std::string why;
    // Nothing under base exists here, so this call makes base, cache and testbed.
    EXPECT_EQ(MakeCacheDir("testbed", &why), (base / "cache" / "testbed").string());
    EXPECT_TRUE(fs::is_directory(base / "cache" / "testbed"));
    // The file can be made because the call above created base. It then stands where a parent
    // folder is needed, so the next call returns an empty path and a reason.
    std::ofstream(base / "file") << "not a folder";
    setenv("XDG_CACHE_HOME", (base / "file").c_str(), 1);
    EXPECT_EQ(MakeCacheDir("testbed", &why), "");
    EXPECT_EQ(why, "Not a directory");
    fs::remove_all(base);

    xdg ? setenv("XDG_CACHE_HOME", xdg->c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace wm
