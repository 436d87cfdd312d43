#include "platform/files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/browser_storage.hpp"

namespace wm {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

std::string ErrnoText(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Every byte, across short writes and interruptions; false with errno set on failure.
bool WriteAll(int fd, const unsigned char* p, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A new file beside the target, made exclusively so that nothing else is ever reused.
int CreateTemporary(const std::string& target, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Some file systems cannot flush a folder and say so with EINVAL; there is nothing more to do
// on them.
bool SyncFolder(const std::string& folder) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    close(fd);
    errno = err;
    return ok;
}

}  // namespace

std::string ReplaceProblem(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return path + " is a folder";
    return path + " exists and is not a regular file";
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* why) {
    if (std::string problem = ReplaceProblem(path); !problem.empty()) return Fail(why, problem);
    // Through a link the file it names is replaced, not the link.
    std::string target = path;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        fs::path real = fs::canonical(path, ec);
        if (!ec) target = real.string();
    }

    std::string temp;
    int fd = CreateTemporary(target, temp);
    if (fd < 0) return Fail(why, ErrnoText("cannot create a temporary file"));
    bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size);
    std::string failure = ok ? std::string() : ErrnoText("write");
    if (ok && fsync(fd) != 0) {
        ok = false;
        failure = ErrnoText("flush");
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText("close");
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = ErrnoText("rename");
    }
    if (!ok) {
        unlink(temp.c_str());
        return Fail(why, failure);
    }
    // The rename lives in the folder: until the folder is flushed, a power cut may bring back
    // the old name or none at all.
    if (!SyncFolder(fs::path(target).parent_path().string()))
        return Fail(why, ErrnoText("flush the folder"));
#ifdef __EMSCRIPTEN__
    // The folder is a copy in memory until written back to the browser's storage.
    SaveBrowserStorage();
#endif
    return true;
}

}  // namespace wm
