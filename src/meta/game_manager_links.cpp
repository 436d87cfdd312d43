// Links out of the game (store page, privacy page, the newer version) and push messages.
#include "meta/game_manager.hpp"
#include "platform/core/log.hpp"
#include "services/push_provider.hpp"
#include "services/social.hpp"

namespace wm {

void Game_Manager::Rate() { MSocial::Rate(); }

void Game_Manager::OpenPrivacyPolicy() { MSocial::OpenPrivacyPolicy(); }

void Game_Manager::ForceUpdate() { OpenMenu(UpdateMenu.get()); }

void Game_Manager::ForceUpdateLink() {
    // The UpdateLink callback, when one is set, is asked on each call; without it the link from
    // the MSocial settings is opened.
    MSocial::Open(UpdateLink ? UpdateLink() : MSocial::Settings().UpdateLink);
}

void Game_Manager::OnTokenReceived(const std::string& /*sender*/, const std::string& /*token*/) {
    Log::Write("Received Registration Token: ");
}

void Game_Manager::OnMessageReceived(const std::string& /*sender*/,
                                     const std::string& messageFrom) {
    Log::Write("Received a new message from: " + messageFrom);
}

void Game_Manager::SubscribePush() {
    // A game without a push provider goes on without subscribing.
    if (!Push) return;
    Ref<Game_Manager> self(this);
    PushHandlers h;
    // The handlers capture a Ref instead of a bare this and look it up when a call arrives, so a
    // token or message that comes after the manager is gone is dropped.
    h.tokenReceived = [self](const std::string& sender, const std::string& token) {
        if (Game_Manager* g = self.get()) g->OnTokenReceived(sender, token);
    };
    h.messageReceived = [self](const std::string& sender, const std::string& from) {
        if (Game_Manager* g = self.get()) g->OnMessageReceived(sender, from);
    };
    Push->Subscribe(std::move(h));
}

}  // namespace wm
