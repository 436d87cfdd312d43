#pragma once
// A desktop has no share sheet: sharing puts the text on the clipboard, leaves the picture
// where it was written and tells the player both (the game shows where the picture is).
#include <functional>
#include <string>

#include "services/sharing.hpp"

namespace wm {

class DesktopShareSheet final : public ShareSheet {
  public:
    // Puts the text on the clipboard; false when there is none.
    std::function<bool(const std::string& text)> CopyText;
    // Tells the player where the picture is and whether the text was copied.
    std::function<void(const std::string& picture, bool copied)> Notify;

    void Share(const std::string& filePath, const std::string& subject,
               const std::string& text) override;
};

}  // namespace wm
