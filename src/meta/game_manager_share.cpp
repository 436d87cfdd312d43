// Sharing from the menus: the texts are the services'; the picture is ShareImg or the frame.
#include "meta/game_manager.hpp"
#include "services/sharing.hpp"

namespace wm {

void Game_Manager::ShareGame() {
    Sharing* s = sharing.get();
    if (!s) return;
    if (ShareImg.Empty() && PaintShareImg) ShareImg = PaintShareImg();
    s->Share(false, ShareImg, ShareGameText(RateUrl));
}

void Game_Manager::SharePoint(const std::string& latestPoint) {
    if (Sharing* s = sharing.get()) s->Share(true, Image(), SharePointText(latestPoint, RateUrl));
}

}  // namespace wm
