/*
 * Builds a small strip over the menus that reports how a share ended, then hides it after a
 * countdown. BuildShareToast creates it hidden; ShowShareNote fills in the text, folder and time
 * and then activates it, and ShowShareToast feeds that same path for a picture on disk. The
 * ShareToast component sits on the canvas root while the child panel is what gets switched on and
 * off, so hiding the note does not deactivate the object that runs its clock.
 */
#include "content/share_toast_ui.hpp"

#include <filesystem>
#include <utility>

#include "content/button_ui.hpp"
#include "content/ui_part.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace wm {

namespace {
// Over the menus, under the house advert's overlay.
constexpr int kToastCanvasOrder = 15;
constexpr Vec2 kReference{640, 360};
constexpr float kShownSeconds = 8;
}  // namespace

// While the strip is hidden the method returns early, so Left stands still until ShowShareNote
// refills it.
void ShareToast::OnUpdate() {
    SceneObject* panel = Panel.get();
    if (!panel || !panel->ActiveSelf()) return;
    Left -= scene().time().DeltaTime();
    if (Left <= 0) panel->SetActive(false);
}

std::string ShareToastText(const std::string& path, bool copied) {
    return std::string(copied ? "Shared! The text is on the clipboard, the picture at"
                              : "Shared! No clipboard here; the picture is at") +
           "\n" + path;
}

std::string BrowserShareToastText(const WebShareOutcome& outcome, const std::string& fileName) {
    // Running and Failed break out to the refusal text below. With no default case, a compiler can
    // warn when a new WebShareEnd value is not handled here.
    switch (outcome.end) {
        case WebShareEnd::Shared:
            return "Shared! The picture and the text went where you chose.";
        case WebShareEnd::Cancelled:
            return "Not shared: the share was cancelled.";
        case WebShareEnd::Downloaded:
            return std::string(
                       outcome.textCopied
                           ? "Shared! The text is on the clipboard, the picture downloaded as"
                           : "Shared! The text could not be copied; the picture downloaded as") +
                   "\n" + fileName;
        case WebShareEnd::Running:
        case WebShareEnd::Failed:
            break;
    }
    return "Not shared: the browser refused the picture.";
}

// Calling this while the note is up replaces its text and restarts the eight seconds. Left has to
// be refilled together with the activation: after a timeout it is zero or less, and the next
// OnUpdate would hide the panel again.
void ShowShareNote(ShareToast& toast, const std::string& text, const std::string& folder) {
    if (UIText* t = toast.Line.get()) t->SetText(text);
    toast.Folder = folder;
    if (SceneObject* b = toast.OpenFolderButton.get()) b->SetActive(!folder.empty());
    toast.Left = kShownSeconds;
    if (SceneObject* p = toast.Panel.get()) p->SetActive(true);
}

void ShowShareToast(ShareToast& toast, const std::string& path, bool copied) {
    // The folder is the path's parent: "pics/worm.png" gives "pics", while a bare "worm.png" gives
    // an empty string, which hides Open folder.
    ShowShareNote(toast, ShareToastText(path, copied),
                  std::filesystem::path(path).parent_path().string());
}

ShareToast* BuildShareToast(Scene& scene, const MenuLook& look,
                            std::function<void(const std::string& folder)> openFolder) {
    SceneObject* root = scene.CreateObject("ShareToastCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution(kReference);
    canvas->SetSortingOrder(kToastCanvasOrder);
    auto* toast = root->AddComponent<ShareToast>();
    toast->OpenFolder = std::move(openFolder);

    // A strip along the bottom, under the menus' buttons.
    SceneObject* panel = scene.CreateObject("ShareToast", root);
    AddRect(panel, {0.5f, 0}, {0.5f, 0}, {450, 40}, {0, 4});
    auto* bg = panel->AddComponent<UIImage>();
    bg->SetSprite(look.panel);
    bg->SetSlice(18, 10);
    SceneObject* line = scene.CreateObject("Text", panel);
    AddRect(line, {0, 0.5f}, {0, 0.5f}, {300, 34}, {12, 0});
    toast->Line = AddText(line, "", 9, kMenuTextColor, TextAlign::MiddleLeft);
    // The listeners hold a Ref and test it at each click, instead of keeping the raw pointer.
    Ref<ShareToast> self(toast);
    UIButton* open = BuildButton(scene, panel, look.art, "OpenFolderButton", "Open folder",
                                 kPrimaryButton, {80, 24}, {1, 0.5f}, {-100, 0});
    open->AddListener([self] {
        if (ShareToast* t = self.get(); t && t->OpenFolder) t->OpenFolder(t->Folder);
    });
    toast->OpenFolderButton = open->object();
    UIButton* close = BuildButton(scene, panel, look.art, "CloseShareButton", "OK",
                                  kSecondaryButton, {44, 24}, {1, 0.5f}, {-32, 0});
    close->AddListener([self] {
        if (ShareToast* t = self.get())
            if (SceneObject* p = t->Panel.get()) p->SetActive(false);
    });
    toast->Panel = panel;
    // Hidden until the first ShowShareNote; Left is still zero here, so an active panel would
    // vanish on its first update.
    panel->SetActive(false);
    return toast;
}

}  // namespace wm
