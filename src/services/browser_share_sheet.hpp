#pragma once
// The browser's share sheet: the picture the game wrote and the text go to the Web Share API
// where the browser has it, else the picture is downloaded and the text copied
// (platform/app/web_share.hpp). The browser answers across frames; a routine on Host waits for
// it and then tells the player what happened.
//
// Only the browser build has it (browser_share_sheet_browser.cpp).
#include <functional>
#include <string>

#include "platform/app/web_share.hpp"
#include "platform/scene/ref.hpp"
#include "services/sharing.hpp"

namespace wm {

class BrowserShareSheet final : public ShareSheet {
  public:
    // The behaviour the waiting routine runs on: a share dropped with it is not reported.
    Ref<Sharing> Host;
    // What the player is told once the browser has answered; `fileName` is the picture's.
    std::function<void(const WebShareOutcome& outcome, const std::string& fileName)> Notify;

    void Share(const std::string& filePath, const std::string& subject,
               const std::string& text) override;
};

}  // namespace wm
