#include "platform/files/data_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"

namespace wm {

std::string ResolveDataDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/wrigglemoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/wrigglemoor";
    return "./wrigglemoor-data";
}

bool EnsureDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        WM_LOG_ERROR("cannot create folder %s: %s", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

std::string CacheDir(const std::string& dataDir) { return dataDir + "/cache"; }

}  // namespace wm
