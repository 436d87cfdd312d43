#pragma once
// The note a share leaves on the screen: where the picture was written and that the text is on
// the clipboard, with a button that opens the picture's folder (OpenFolderButton) and one that
// closes the note (CloseShareButton); it goes by itself after a few seconds. In the browser it
// says what the browser did with the share, and has no folder to open.
#include <functional>
#include <string>

#include "content/menu_panel_ui.hpp"
#include "platform/app/web_share.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

// The note's own clock and what its buttons act on.
class ShareToast final : public Cloneable<ShareToast> {
  public:
    Ref<SceneObject> Panel;
    Ref<UIText> Line;
    Ref<SceneObject> OpenFolderButton;  // shown only when there is a folder to open
    std::string Folder;                 // the picture's folder, which Open folder shows
    float Left = 0;                     // seconds until it goes
    std::function<void(const std::string&)> OpenFolder;

    void OnUpdate() override;
};

// `openFolder` opens a folder in the desktop's file manager.
ShareToast* BuildShareToast(Scene& scene, const MenuLook& look,
                            std::function<void(const std::string& folder)> openFolder);

// What the note says for a picture at `path`.
std::string ShareToastText(const std::string& path, bool copied);

void ShowShareToast(ShareToast& toast, const std::string& path, bool copied);

// What the note says once the browser has taken, downloaded, refused or lost the picture
// `fileName`.
std::string BrowserShareToastText(const WebShareOutcome& outcome, const std::string& fileName);

// Shows `text`, with Open folder only when `folder` is not empty.
void ShowShareNote(ShareToast& toast, const std::string& text, const std::string& folder);

}  // namespace wm
