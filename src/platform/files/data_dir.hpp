#pragma once
// Where the game keeps its saved data and log: $XDG_DATA_HOME/wrigglemoor, else
// ~/.local/share/wrigglemoor, unless the command line names a folder.
#include <string>

namespace wm {

// The folder to use; an explicit choice wins. Does not create it.
std::string ResolveDataDir(const std::string& explicitDir = {});
// Creates the folder and its parents; false (and logged) on failure.
bool EnsureDir(const std::string& dir);
// A folder for temporary files (the shared picture), created inside the data folder.
std::string CacheDir(const std::string& dataDir);

}  // namespace wm
