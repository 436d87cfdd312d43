/*
 * Checks PreferenceStore through the files it leaves on disk and the lines it logs. Tests plant a
 * file, a backup or both, call Load, change values with SetString, then compare prefs.json, its
 * .bak copy and any prefs.json.bad- files with what is expected. The log is shared between tests
 * and is cleared before each one. The last test kills a writing child process again and again and
 * checks what the next run would find.
 */
#include "platform/files/preference_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "support/scratch_folder.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Writes past the store, to plant good or damaged files. The stream closes on return, so a Load
// that follows sees the whole text.
void Put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

bool Said(const std::string& part) {
    for (const std::string& line : Log::Recent())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: each comparison adds 0 or 1, however often the part appears in
// that line.
int CountSaid(const std::string& part) {
    int n = 0;
    for (const std::string& line : Log::Recent()) n += line.find(part) != std::string::npos;
    return n;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    // Without this, a line logged by an earlier test could satisfy Said or upset CountSaid.
    void SetUp() override { Log::ClearRecent(); }
    std::string File() const { return (dir_ / "prefs.json").string(); }
    // rfind with position 0 matches at the start of the name only, so prefs.json and
    // prefs.json.bak are left out.
    std::vector<std::string> BadFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0)
                out.push_back(e.path().string());
        return out;
    }
    // Refuses any text that does not start with "ok".
    static std::string OkOnly(const std::string&, const std::string& text) {
        // An empty answer accepts the text: "ok a" gives "", while "broken" gives "not ok".
        return text.rfind("ok", 0) == 0 ? std::string() : "not ok";
    }
    test::ScratchFolder dir_{"wm-prefs"};
};

TEST_F(PreferenceStoreTest, TextsOutliveTheStoreAndTheOldFileBecomesTheBackup) {
    {
        PreferenceStore s(File());
        s.Load();
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetString("a", "none"), "none");
        EXPECT_TRUE(s.SetString("a", "first"));
        EXPECT_FALSE(fs::exists(s.BackupPath())) << "no earlier file, no backup";
        EXPECT_TRUE(s.SetString("b", "{\"x\": 1}"));
    }
    // Compared as parsed JSON, so spacing and key order in the file do not matter.
    EXPECT_EQ(nlohmann::json::parse(test::FileText(File())),
              nlohmann::json({{"a", "first"}, {"b", "{\"x\": 1}"}}));
    // The backup is one write behind: after writing a and then b, it holds a alone.
    EXPECT_EQ(nlohmann::json::parse(test::FileText(File() + ".bak")),
              nlohmann::json({{"a", "first"}}));
    PreferenceStore again(File());
    again.Load();
    EXPECT_EQ(again.GetString("a"), "first");
    EXPECT_EQ(again.GetString("b"), "{\"x\": 1}");
    EXPECT_TRUE(again.SetString("a", "second"));
    EXPECT_EQ(nlohmann::json::parse(test::FileText(File() + ".bak")),
              nlohmann::json({{"a", "first"}, {"b", "{\"x\": 1}"}}));
    EXPECT_TRUE(BadFiles().empty());
}

TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndTheBackupTakesItsPlace) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"truncated", "{\"a\": \"ok, the new"},
        {"not an object", "[\"ok\"]"},
        {"a value that is not a text", "{\"a\": 5}"},
        {"a text the owner refuses", "{\"a\": \"broken\"}"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files set aside by the previous case would otherwise be counted in BadFiles, which must
        // hold exactly one.
        dir_.Clear();
        Log::ClearRecent();
        Put(File() + ".bak", "{\"a\": \"ok, the old\"}");
        Put(File(), c.text);
        PreferenceStore s(File());
        s.Load(OkOnly);
        EXPECT_EQ(s.GetString("a"), "ok, the old");
        std::vector<std::string> bad = BadFiles();
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(test::FileText(bad[0]), c.text) << "the damaged file is kept as it was";
        // Compared as raw text, so the backup must return byte for byte, not as a fresh rendering
        // of the same values.
        EXPECT_EQ(test::FileText(File()), "{\"a\": \"ok, the old\"}") << "the backup is put back";
        EXPECT_EQ(CountSaid("are damaged"), 1);
        EXPECT_TRUE(Said(bad[0]));
    }
}

TEST_F(PreferenceStoreTest, WithoutAGoodBackupOnlyTheKeysThatPassAreKept) {
    // Here the file parses but b fails the check, and the backup does not parse at all, so a has
    // to be rescued from the damaged file itself.
    Put(File(), "{\"a\": \"ok a\", \"b\": \"broken\"}");
    Put(File() + ".bak", "{not json");
    PreferenceStore s(File());
    s.Load(OkOnly);
    EXPECT_EQ(s.GetString("a"), "ok a");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(BadFiles().size(), 1u);
    EXPECT_TRUE(Said("the backup is damaged too"));
    // What passed is in the file at once; the next write makes it the backup.
    EXPECT_EQ(nlohmann::json::parse(test::FileText(File())), nlohmann::json({{"a", "ok a"}}));
    // Saving the rescued keys leaves the backup alone; the rescued file replaces it at the next
    // SetString.
    EXPECT_EQ(test::FileText(File() + ".bak"), "{not json");
    EXPECT_TRUE(s.SetString("b", "ok b"));
    EXPECT_EQ(nlohmann::json::parse(test::FileText(File())),
              nlohmann::json({{"a", "ok a"}, {"b", "ok b"}}));
    EXPECT_EQ(nlohmann::json::parse(test::FileText(File() + ".bak")),
              nlohmann::json({{"a", "ok a"}}));

    // A second damaged file in the same second gets a name of its own.
    Put(File(), "{");
    PreferenceStore t(File());
    t.Load(OkOnly);
    EXPECT_EQ(BadFiles().size(), 2u);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeWrittenKeepsTheValuesAndSaysSoOnce) {
    // sysfs refuses new files even to root.
    PreferenceStore s("/sys/wm-prefs-test.json");
    s.Load(OkOnly);
    EXPECT_FALSE(s.SetString("a", "ok one"));
    // The second failure must still update the value in memory, yet add no second line to the log.
    EXPECT_FALSE(s.SetString("a", "ok two"));
    EXPECT_FALSE(s.LastWriteSaved());
    EXPECT_EQ(s.GetString("a"), "ok two") << "the value lives on in memory";
    EXPECT_EQ(CountSaid("preferences cannot be saved to /sys/wm-prefs-test.json"), 1);
}

TEST_F(PreferenceStoreTest, AFolderThatComesBackGetsEverythingHeldInMemory) {
    fs::path later = dir_ / "later";
    PreferenceStore s((later / "prefs.json").string());
    s.Load();
    // The folder does not exist yet, so both writes fail and the values stay in memory.
    EXPECT_FALSE(s.SetString("a", "one"));
    EXPECT_FALSE(s.SetString("b", "two"));
    fs::create_directories(later);
    // One write that succeeds carries all three keys, since the whole set is written and not just
    // the changed one.
    EXPECT_TRUE(s.SetString("c", "three"));
    EXPECT_TRUE(s.LastWriteSaved());
    EXPECT_TRUE(Said("saved to " + (later / "prefs.json").string() + " again"));
    EXPECT_EQ(nlohmann::json::parse(test::FileText(later / "prefs.json")),
              nlohmann::json({{"a", "one"}, {"b", "two"}, {"c", "three"}}));
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    Put(File(), "{\"a\": \"ok precious\"}");
    fs::permissions(File(), fs::perms::none);
    PreferenceStore s(File());
    s.Load();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(Said("cannot be read"));
    // The store could not learn what the file holds, so writing now would destroy it; the set has
    // to report failure.
    EXPECT_FALSE(s.SetString("a", "ok new"));
    // Read permission must come back before FileText can look at the contents.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::FileText(File()), "{\"a\": \"ok precious\"}");
}

TEST_F(PreferenceStoreTest, AStoreInMemoryWritesNothing) {
    PreferenceStore s;
    s.Load();
    // With no path there is nothing to save, and the set still counts as a success.
    EXPECT_TRUE(s.SetString("a", "x"));
    EXPECT_EQ(s.GetString("a"), "x");
    EXPECT_TRUE(s.Path().empty());
    EXPECT_TRUE(fs::is_empty(dir_));
}

// The text written as version n: its length and letters tell whether it arrived whole.
std::string Version(long n) {
    // Version(27) is "v27:" followed by 227 letters b: 200 + 27 of them, and 27 % 26 = 1 picks the
    // second letter. Neighbouring versions thus differ in length and letter.
    return "v" + std::to_string(n) + ":" +
           std::string(200 + n % 3000, static_cast<char>('a' + n % 26));
}

// Reads the number, builds that version afresh and compares the whole text. "v27:" with 226
// letters b instead of 227 gives -1, as does a mix of two versions.
long VersionOf(const std::string& text) {
    size_t colon = text.find(':');
    if (text.empty() || text[0] != 'v' || colon == std::string::npos) return -1;
    long n = std::stol(text.substr(1, colon - 1));
    return text == Version(n) ? n : -1;
}

// A writer killed at any moment leaves the file and the backup whole, each the old text or
// the new one, and no later run ever sees an older version than the one before it. The
// writers run in memory-backed folder when there is one: what is tested is the order of the
// steps, and a disk's flushes would only make each round slower.
TEST_F(PreferenceStoreTest, AWriterKilledAtAnyMomentLeavesAWholeFile) {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : dir_;
    fs::path folder = base / ("wm-prefs-kill-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string file = (folder / "prefs.json").string();
    // A fixed seed gives the same series of delays on every run, though where a kill lands still
    // depends on scheduling.
    std::mt19937 rng(12345);
    long seen = 0;
    for (int round = 0; round < 300; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            Log::SetEchoToStderr(false);
            PreferenceStore s(file);
            s.Load();
            // With no file yet the fallback is version 0, so the first round starts by writing
            // version 1. Later rounds go on from the version they load.
            long n = VersionOf(s.GetString("k", Version(0)));
            if (n < 0) _exit(3);
            for (bool first = true;; first = false) {
                s.SetString("k", Version(++n));
                // Reports the first finished write and nothing after it. The parent closes its end
                // once it has the byte, so a later write here would raise SIGPIPE and end the
                // child before the kill.
                if (first && write(progress[1], "w", 1) != 1) _exit(4);
            }
        }
        // With this end closed, a child that exits early makes the read below return 0 instead of
        // blocking for ever.
        close(progress[1]);
        // One whole write first, then the kill lands anywhere in the ones after it.
        char c = 0;
        ASSERT_EQ(read(progress[0], &c, 1), 1) << "round " << round;
        close(progress[0]);
        usleep(std::uniform_int_distribution<int>(0, 400)(rng));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child's loop has no end of its own, so any way out other than the signal means it
        // gave up.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped early";
        // With exceptions off, text that does not parse becomes a discarded value, which fails the
        // is_object check.
        nlohmann::json j = nlohmann::json::parse(test::FileText(file), nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("k") && j["k"].is_string()) << "round " << round;
        long n = VersionOf(j["k"].get<std::string>());
        // Strictly greater, because the child finished at least one write beyond the version it
        // loaded. A torn text gives -1 and fails here too.
        ASSERT_GT(n, seen) << "round " << round << ": a torn or older text";
        seen = n;
        nlohmann::json b = nlohmann::json::parse(test::FileText(file + ".bak"), nullptr, false);
        ASSERT_TRUE(b.is_object() && b.contains("k") && b["k"].is_string()) << "round " << round;
        long m = VersionOf(b["k"].get<std::string>());
        // The backup may be older than the file but never newer. Equal versions are allowed: a
        // kill between renewing the backup and replacing the file fits that.
        ASSERT_TRUE(m >= 0 && m <= n) << "round " << round << ": backup " << m << ", file " << n;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace wm
