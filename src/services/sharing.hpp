#pragma once
// Sharing: a picture and a text handed to the desktop's share sheet. The picture is written
// first as "shared img.png" in the cache folder (every share overwrites it): a screenshot of
// the frame once it is fully drawn, or a given picture.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/image.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"

namespace wm {

// The operating system's share sheet.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& filePath, const std::string& subject,
                       const std::string& text) = 0;
};

// The recommendation the menu's share sends.
std::string ShareGameText(const std::string& rateUrl);
// The boast of the results screen: the player's final length as text.
std::string SharePointText(const std::string& latestPoint, const std::string& rateUrl);

inline constexpr const char* kSharedPictureName = "shared img.png";
inline constexpr const char* kShareSubject = "Wrigglemoor";

class Sharing final : public Cloneable<Sharing> {
  public:
    std::shared_ptr<ShareSheet> Sheet;
    // The folder the picture goes to.
    std::function<std::string()> CacheFolder;
    // The frame as drawn, interface included; an empty picture when none can be read.
    std::function<Image()> Screenshot;

    // Starts TakeSSAndShare on this behaviour.
    void Share(bool TakeScreenshot, const Image& Img, const std::string& messg);
    // After the frame is drawn: the picture to the file, then the sheet. A picture that
    // cannot be written is logged and nothing is shared.
    Routine TakeSSAndShare(bool TakeScreenshot, Image ImageToShare, std::string message);
    // Where the last share wrote its picture; empty before the first.
    const std::string& LastFile() const { return lastFile_; }

  private:
    std::string lastFile_;
};

}  // namespace wm
