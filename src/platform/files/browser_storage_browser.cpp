/*
 * Keeps the data folder in Emscripten's in-memory file system in step with IndexedDB. The
 * JavaScript functions share one state object, Module["wmStorage"], which MountStorage creates and
 * the later calls read. Loading must finish well before a save does anything, and saves run one at
 * a time.
 */
#include <emscripten.h>

#include "platform/files/browser_storage.hpp"

namespace wm {

namespace {

// clang-format off
EM_JS(void, MountStorage, (const char* dir), {
    var path = UTF8ToString(dir);
    var made = "";
    path.split("/").forEach(function(part) {
        // A leading slash makes an empty first part: "/a/b" makes "/a", then "/a/b".
        if (!part) return;
        made += "/" + part;
        try { FS.mkdir(made); } catch (e) { /* already there */ }
    });
    FS.mount(IDBFS, {}, path);
    var state = {loaded: false, failed: false, busy: false, again: false};
    Module["wmStorage"] = state;
    FS.syncfs(true, function(err) {
        if (err) {
            state.failed = true;
            console.error("saved data could not be read from the browser's storage (" + err +
                          "); nothing this run saves will be kept");
        }
        state.loaded = true;
    });
});

EM_JS(int, StorageLoaded, (), {
    var state = Module["wmStorage"];
    return state && state.loaded ? 1 : 0;
});

EM_JS(void, SaveStorage, (), {
    var state = Module["wmStorage"];
    if (!state || !state.loaded || state.failed) return;
    if (state.busy) {
        // However many calls come during a write, they share one more write.
        state.again = true;
        return;
    }
    state.busy = true;
    var write = function() {
        FS.syncfs(false, function(err) {
            if (err) console.error("saved data could not be written to the browser's storage: " + err);
            if (state.again) {
                state.again = false;
                // busy stays true across this second write.
                write();
            } else {
                state.busy = false;
            }
        });
    };
    write();
});
// clang-format on

}  // namespace

void MountBrowserStorage(const std::string& dir) { MountStorage(dir.c_str()); }

bool BrowserStorageLoaded() { return StorageLoaded() != 0; }

void SaveBrowserStorage() { SaveStorage(); }

}  // namespace wm
