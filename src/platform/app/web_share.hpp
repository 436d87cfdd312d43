#pragma once
// Handing a picture and a text to the browser: its own share sheet (the Web Share API) where
// it has one that takes files; otherwise the picture is downloaded and the text put on the
// clipboard. The browser answers later, so the handle is polled once a frame:
//
//   WebShare share = WebShare::Start(png, "shot.png", "Title", "text");
//   while (!share.Done()) co_await WaitFrame{};
//
// The outcome's types are everywhere; WebShare itself only in the browser build
// (web_share_browser.cpp).
#include <cstdint>
#include <string>
#include <vector>

namespace wm {

enum class WebShareEnd {
    Running = 0,
    Shared = 1,      // the share sheet took the picture and the text
    Cancelled = 2,   // the player closed the share sheet
    Downloaded = 3,  // no share sheet for files: the picture went to the downloads
    Failed = 4,
};

struct WebShareOutcome {
    WebShareEnd end = WebShareEnd::Running;
    bool textCopied = false;  // for Downloaded: the text went to the clipboard
    std::string detail;       // the browser's words for what failed, if anything did
};

class WebShare {
  public:
    // A share sheet that fails otherwise than by the player's cancel falls back to the
    // download and the clipboard.
    static WebShare Start(const std::vector<uint8_t>& png, const std::string& fileName,
                          const std::string& title, const std::string& text);

    WebShare() = default;
    ~WebShare();
    WebShare(WebShare&& o) noexcept;
    WebShare& operator=(WebShare&& o) noexcept;
    WebShare(const WebShare&) = delete;
    WebShare& operator=(const WebShare&) = delete;

    bool Done() const;
    // Valid once Done(); Failed for a handle that shares nothing.
    const WebShareOutcome& Result() const;

  private:
    mutable int id_ = 0;  // the page's record while the browser works on it; 0 once read
    mutable WebShareOutcome outcome_{WebShareEnd::Failed, false, "nothing was shared"};
};

}  // namespace wm
