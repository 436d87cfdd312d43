#pragma once
// Where a program keeps its saved data and log: $XDG_DATA_HOME/<folder>, else
// ~/.local/share/<folder>, else ./<folder>-data, unless the command line names a folder.
#include <string>

namespace wm {

// The folder to use for the program's folder name; an explicit choice wins. Does not create it.
std::string ResolveDataDir(const std::string& folderName, const std::string& explicitDir = {});
// Creates the folder and its parents and proves that files can be made in it by making one.
// Permissions alone would not tell: root ignores them, and /sys or a read-only mount refuse
// writes whatever the mode bits say. False, with the reason in `why`, when nothing can be
// saved there. Logs nothing: the caller says what the failure means.
bool MakeWritableDir(const std::string& dir, std::string* why = nullptr);
// Where a program keeps files it can lose (a picture made to be shared):
// $XDG_CACHE_HOME/<folder> when that is an absolute path (a relative one is ignored, as the
// XDG rules ask), else ~/.cache/<folder>, else ./<folder>-cache. Does not create it.
std::string ResolveCacheDir(const std::string& folderName);
// The same folder, created on demand; empty, with the reason in `why`, when nothing can be
// written there.
std::string MakeCacheDir(const std::string& folderName, std::string* why = nullptr);

}  // namespace wm
