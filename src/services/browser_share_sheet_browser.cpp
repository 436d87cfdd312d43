/*
 * Reads the written picture back into memory, hands it to the browser with the texts, and starts a
 * routine on the host that looks for the answer once a frame. Share returns without waiting; the
 * routine logs the outcome and then calls Notify, if set.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/scene.hpp"
#include "services/browser_share_sheet.hpp"

namespace wm {

namespace {

// The parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait.
Routine AwaitBrowser(WebShare share, std::string fileName,
                     std::function<void(const WebShareOutcome&, const std::string&)> notify) {
    while (!share.Done()) co_await WaitFrame{};
    const WebShareOutcome& o = share.Result();
    switch (o.end) {
        case WebShareEnd::Shared:
            WM_LOG_INFO("share: the browser's share sheet took the picture and the text");
            break;
        case WebShareEnd::Cancelled:
            WM_LOG_INFO("share: cancelled in the browser's share sheet");
            break;
        case WebShareEnd::Downloaded:
            WM_LOG_INFO("share: the picture downloaded as %s; the text %s%s%s", fileName.c_str(),
                        o.textCopied ? "copied" : "not copied", o.detail.empty() ? "" : ": ",
                        o.detail.c_str());
            break;
        // A result still marked as running is reported like a failure.
        case WebShareEnd::Running:
        case WebShareEnd::Failed:
            WM_LOG_WARN("share: the browser shared nothing: %s", o.detail.c_str());
            break;
    }
    if (notify) notify(o, fileName);
}

}  // namespace

void BrowserShareSheet::Share(const std::string& filePath, const std::string& subject,
                              const std::string& text) {
    std::vector<uint8_t> png;
    // A file that cannot be opened leaves png empty, as an empty file does, so one test below
    // covers both.
    if (std::ifstream in{filePath, std::ios::binary})
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Sharing* host = Host.get();
    if (png.empty() || !host) {
        WM_LOG_WARN("share: %s could not be read back; nothing is shared", filePath.c_str());
        return;
    }
    const std::string fileName = std::filesystem::path(filePath).filename().string();
    // Notify is copied into the routine, so changing it later does not affect a share already
    // waiting.
    host->scene().routines().Start(
        host, AwaitBrowser(WebShare::Start(png, fileName, subject, text), fileName, Notify));
}

}  // namespace wm
