/*
 * Writes a picture into the cache folder and hands its path to the share sheet, in a routine that
 * first waits for the end of the frame. A missing folder or picture, or a failed write, is logged
 * and ends the routine before the sheet is reached. The message is composed beforehand and passed
 * through unchanged.
 */
#include "services/sharing.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/render/png.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

std::string ShareGameText(const std::string& rateUrl) {
    return "Let's play Wrigglemoor with me!\n\n" + rateUrl + "\n\nIt's gonna be fun!! ^-^";
}

std::string SharePointText(const std::string& latestPoint, const std::string& rateUrl) {
    return "This game is so fun!!\nI've just reached " + latestPoint + " Point!\n\n" + rateUrl +
           "\n\nLet's play and beat me!\nIt's gonna be fun!! ^-^";
}

void Sharing::Share(bool TakeScreenshot, const Image& Img, const std::string& messg) {
    scene().routines().Start(this, TakeSSAndShare(TakeScreenshot, Img, messg));
}

// Image and message are taken by value because the routine resumes after Share has returned, when
// the caller's originals may be gone.
Routine Sharing::TakeSSAndShare(bool TakeScreenshot, Image ImageToShare, std::string message) {
    // The whole frame, interface included, is drawn by then.
    co_await WaitEndOfFrame{};
    const std::string folder = CacheFolder ? CacheFolder() : std::string();
    if (folder.empty()) {
        WM_LOG_WARN("share: no cache folder for the picture; nothing is shared");
        co_return;
    }
    const std::string path = folder + "/" + kSharedPictureName;
    Image picture =
        TakeScreenshot ? (Screenshot ? Screenshot() : Image()) : std::move(ImageToShare);
    std::string why;
    // Empty is tested first, so the PNG writer is not called without a picture.
    if (picture.Empty() || !SaveRgbPng(path, picture.w, picture.h, picture.rgba.data(), &why)) {
        WM_LOG_WARN("share: the picture %s was not written (%s); nothing is shared", path.c_str(),
                    picture.Empty() ? "no picture" : why.c_str());
        co_return;
    }
    // Set only after a successful write, even without a Sheet; a failed share keeps the earlier
    // path.
    lastFile_ = path;
    if (Sheet) Sheet->Share(path, kShareSubject, message);
}

}  // namespace wm
