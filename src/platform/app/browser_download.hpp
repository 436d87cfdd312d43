#pragma once
// Handing a file to the browser's downloads: a page has no folder a player can open, so what
// the desktop writes for the player to keep (a replay, say) goes to the downloads there.
// Browser build only (browser_download_browser.cpp).
#include <string>

namespace wm {

// The file at `path` (in the page's own file system) downloaded as `fileName`. False, with a
// reason in `why`, when it cannot be read or the page could not start the download.
bool DownloadToBrowser(const std::string& path, const std::string& fileName,
                       const std::string& mimeType, std::string* why = nullptr);

}  // namespace wm
