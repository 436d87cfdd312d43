/*
 * Checks WriteFileAtomically and ReplaceProblem against real files in a scratch folder. The tests
 * write through the fixture's Write, then compare the target's text and the folder's full list of
 * names, so a temporary left behind shows up as an extra entry. The last test forks a child with a
 * file-size limit, makes its write fail part way, and reads the child's verdict back through a
 * pipe.
 */
#include "platform/files/atomic_file.hpp"
#include "support/scratch_folder.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace wm {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
  protected:
    // A set, because directory_iterator gives names in no fixed order.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
        return names;
    }
    bool Write(const fs::path& p, const std::string& text, std::string* why = nullptr) {
        return WriteFileAtomically(p.string(), text.data(), text.size(), why);
    }

    test::ScratchFolder dir_{"wm-atomic"};
};

TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneWhole) {
    fs::path target = dir_ / "shot.png";
    ASSERT_TRUE(Write(target, "first contents, longer than the second"));
    EXPECT_EQ(test::FileText(target), "first contents, longer than the second");
    // The second text is shorter than the first, so writing into the old file without truncating
    // it would leave the first one's tail behind.
    ASSERT_TRUE(Write(target, "second"));
    EXPECT_EQ(test::FileText(target), "second");
    EXPECT_EQ(Entries(), std::set<std::string>{"shot.png"}) << "no temporary left beside it";
    EXPECT_TRUE(Write(dir_ / "empty", ""));
    EXPECT_EQ(fs::file_size(dir_ / "empty"), 0u);
}

TEST_F(AtomicFile, ThroughALinkTheFileItNamesIsReplaced) {
    ASSERT_TRUE(Write(dir_ / "real.png", "old"));
    fs::create_symlink("real.png", dir_ / "link.png");
    // A rename onto link.png itself would turn the link into a plain file and leave "old" in
    // real.png; the next two checks tell these outcomes apart.
    ASSERT_TRUE(Write(dir_ / "link.png", "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
    EXPECT_EQ(test::FileText(dir_ / "real.png"), "new");
    EXPECT_EQ(Entries(), (std::set<std::string>{"link.png", "real.png"}));
}

TEST_F(AtomicFile, ATargetThatIsNotARegularFileIsRefusedBeforeAnythingIsWritten) {
    fs::path folder = dir_ / "folder", pipe = dir_ / "pipe";
    fs::create_directory(folder);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        fs::path target;
        std::string why;
    };
    const Case cases[] = {
        {folder, folder.string() + " is a folder"},
        {pipe, pipe.string() + " exists and is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The question asked beforehand and the failed write must give the same words.
        EXPECT_EQ(ReplaceProblem(c.target.string()), c.why);
        std::string why;
        EXPECT_FALSE(Write(c.target, "picture", &why));
        EXPECT_EQ(why, c.why);
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Entries(), (std::set<std::string>{"folder", "pipe"}));
    // An empty answer means nothing stands in the way, and a missing target counts as that.
    EXPECT_EQ(ReplaceProblem((dir_ / "absent").string()), "");
}

TEST_F(AtomicFile, AFullDiskLeavesTheOldFileAndNoTemporary) {
    fs::path target = dir_ / "shot.png";
    ASSERT_TRUE(Write(target, "the old picture"));
    // A file-size limit makes the disk full for one child process; with SIGXFSZ ignored the
    // write fails with EFBIG instead of killing it, and the error path runs.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        // The write asks for 65536 bytes, so it fails once 4096 are in the file.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        bool ok = WriteFileAtomically(target.string(), std::string(64 * 1024, 'p').data(),
                                      64 * 1024, &why);
        std::string line = (ok ? "written " : "failed ") + why;
        ssize_t sent = write(report[1], line.data(), line.size());
        // _exit skips destructors and exit handlers, so the fixture is torn down in the parent
        // alone.
        _exit(sent == static_cast<ssize_t>(line.size()) ? 0 : 3);
    }
    // While the parent holds this end open, the read loop below would never see end of file and
    // would hang.
    close(report[1]);
    std::string answer;
    char buf[256];
    for (ssize_t n; (n = read(report[0], buf, sizeof buf)) > 0;) answer.append(buf, n);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(answer, "failed write: File too large");
    EXPECT_EQ(test::FileText(target), "the old picture");
    EXPECT_EQ(Entries(), std::set<std::string>{"shot.png"}) << "the temporary is gone";
}

}  // namespace
}  // namespace wm
