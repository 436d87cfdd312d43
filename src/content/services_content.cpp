#include "content/services_content.hpp"

#include <memory>

#include "arena/worm_name.hpp"
#include "content/house_ad_ui.hpp"
#include "content/share_art.hpp"
#include "content/share_toast_ui.hpp"
#include "meta/game_manager.hpp"
#include "platform/app/desktop.hpp"
#include "platform/core/log.hpp"
#include "platform/files/data_dir.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene.hpp"
#include "services/advertisment.hpp"
#include "services/browser_share_sheet.hpp"
#include "services/desktop_share_sheet.hpp"
#include "services/house_ad_provider.hpp"
#include "services/push_provider.hpp"
#include "services/sharing.hpp"
#include "services/social.hpp"

namespace wm {

void SetUpServices(Scene& scene, SceneObject* templates, const WormArt& wormArt,
                   const MenuLook& look, Game_Manager& game) {
    auto house = std::make_shared<HouseAdProvider>(MSocial::Settings().HouseAds);
    SceneObject* ads = scene.CreateObject("Advertisment");
    auto* adapter = ads->AddComponent<Advertisment>();
    adapter->Provider = house;
    game.ADManager = adapter;
    BuildHouseAdOverlay(scene, templates, wormArt, look, game, house);
    game.Push = std::make_shared<DesktopPushProvider>();

    // Links go to the desktop's browser, web addresses only (the update address comes from
    // a server); the update offer's address is the one the version check keeps.
    MSocial::SetOpener([](const std::string& address) { OpenWebAddress(address); });
    game.UpdateLink = [] { return WormName::UpdateLink(); };

    // Sharing: the picture to the cache folder, the text to the clipboard, and a note on the
    // screen that says where the picture is (in the browser, what the browser did with it).
    game.RateUrl = MSocial::RateUrl();
    game.PaintShareImg = PaintShareImage;
    SceneObject* shareObj = scene.CreateObject("Sharing");
    auto* sharing = shareObj->AddComponent<Sharing>();
    sharing->CacheFolder = [] {
        std::string why;
        std::string folder = MakeCacheDir("wrigglemoor", &why);
        if (folder.empty()) WM_LOG_WARN("no cache folder for shared pictures: %s", why.c_str());
        return folder;
    };
    sharing->Screenshot = [&scene] {
        Graphics* g = scene.graphics();
        return g ? g->DrawnFrame() : Image();
    };
    ShareToast* toast =
        BuildShareToast(scene, look, [](const std::string& folder) { OpenFolder(folder); });
#ifdef __EMSCRIPTEN__
    // In the browser: its share sheet, or a download and the clipboard; the note says which.
    auto sheet = std::make_shared<BrowserShareSheet>();
    sheet->Host = sharing;
    sheet->Notify = [t = Ref<ShareToast>(toast)](const WebShareOutcome& outcome,
                                                 const std::string& fileName) {
        if (ShareToast* shown = t.get())
            ShowShareNote(*shown, BrowserShareToastText(outcome, fileName), "");
    };
#else
    auto sheet = std::make_shared<DesktopShareSheet>();
    sheet->CopyText = [](const std::string& text) { return SetClipboardText(text); };
    sheet->Notify = [t = Ref<ShareToast>(toast)](const std::string& picture, bool copied) {
        if (ShareToast* shown = t.get()) ShowShareToast(*shown, picture, copied);
    };
#endif
    sharing->Sheet = sheet;
    game.sharing = sharing;
}

}  // namespace wm
