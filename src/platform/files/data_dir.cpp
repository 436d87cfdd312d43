/*
 * Picks the folders for saved data and for cache files, and proves a folder usable by writing into
 * it. The Resolve functions only build a path from the environment, taking an empty variable as
 * unset. MakeWritableDir does the disk work, and MakeCacheDir joins the two.
 */
#include "platform/files/data_dir.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace wm {

std::string ResolveDataDir(const std::string& folderName, const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/" + folderName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + folderName;
    return "./" + folderName + "-data";
}

bool MakeWritableDir(const std::string& dir, std::string* why) {
    // With an error code the filesystem calls report failure here instead of throwing.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (why) *why = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        if (why) *why = "not a folder";
        return false;
    }
    // The process id keeps two running programs off each other's probe.
    std::string probe = dir + "/.write-test-" + std::to_string(getpid());
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    // A write of 0 bytes sets no errno, so a leftover one must not be reported; EIO stands in.
    errno = 0;
    bool wrote = write(fd, "x", 1) == 1;
    int err = errno ? errno : EIO;
    // Close can report a late write error; an earlier one is kept.
    if (close(fd) != 0 && wrote) {
        wrote = false;
        err = errno;
    }
    unlink(probe.c_str());
    if (!wrote && why) *why = std::strerror(err);
    return wrote;
}

std::string ResolveCacheDir(const std::string& folderName) {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + folderName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/" + folderName;
    return "./" + folderName + "-cache";
}

std::string MakeCacheDir(const std::string& folderName, std::string* why) {
    std::string dir = ResolveCacheDir(folderName);
    if (!MakeWritableDir(dir, why)) return {};
    return dir;
}

}  // namespace wm
