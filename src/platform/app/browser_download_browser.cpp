#include <emscripten.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/app/browser_download.hpp"

namespace wm {

namespace {

// clang-format off
// A blob behind a hidden link, clicked; the link's address is let go a minute later, when the
// browser has long taken the bytes. 0 when started; otherwise the page's console has why.
EM_JS(int, wm_download, (const uint8_t* bytes, int size, const char* name, const char* type), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)});
        var url = URL.createObjectURL(blob);
        var a = document.createElement("a");
        a.href = url;
        a.download = UTF8ToString(name);
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        document.body.removeChild(a);
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 0;
    } catch (e) {
        console.warn("download of " + UTF8ToString(name) + " refused: " +
                     String((e && (e.message || e.name)) || e));
        return 1;
    }
});
// clang-format on

}  // namespace

bool DownloadToBrowser(const std::string& path, const std::string& fileName,
                       const std::string& mimeType, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        if (why) *why = "the file cannot be read";
        return false;
    }
    if (wm_download(bytes.data(), static_cast<int>(bytes.size()), fileName.c_str(),
                    mimeType.c_str()) == 0)
        return true;
    if (why) *why = "the browser refused the download (its console says why)";
    return false;
}

}  // namespace wm
