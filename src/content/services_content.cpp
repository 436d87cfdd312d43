#include "content/services_content.hpp"

#include <memory>

#include "content/house_ad_ui.hpp"
#include "meta/game_manager.hpp"
#include "platform/scene/scene.hpp"
#include "services/advertisment.hpp"
#include "services/house_ad_provider.hpp"
#include "services/push_provider.hpp"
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
}

}  // namespace wm
