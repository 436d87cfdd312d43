#pragma once
// The browser build's data folder lives in the browser's own storage (IndexedDB), which keeps
// it across reloads. The folder is a copy in memory: loaded once before the program starts
// and written back after each whole-file write. Both copies run in the background; the
// program waits for the load across frames and never for a write.
//
// Only the browser build has these (browser_storage_browser.cpp).
#include <string>

namespace wm {

// Makes `dir` and starts loading the stored copy into it.
void MountBrowserStorage(const std::string& dir);
// True once the load has finished, well or not. When it failed, the run keeps what it saves
// in memory only (logged), so that the stored copy is never overwritten by an empty folder.
bool BrowserStorageLoaded();
// Starts writing the folder back; a call while a write runs makes one more write after it.
void SaveBrowserStorage();

}  // namespace wm
