#pragma once
// The links out of the game and the advertising identifiers, all settings of the build
// (ServiceSettings): the store page (Rate), the privacy page, and the three advert ids the
// ad adapter uses. Addresses are handed to one opener, which the program sets.
#include <functional>
#include <string>

#include "services/service_settings.hpp"

namespace wm {

class MSocial {
  public:
    // The settings in force: the built-in defaults until the program uses others.
    static const ServiceSettings& Settings();
    static void Use(const ServiceSettings& settings);

    static const std::string& RateUrl() { return Settings().RateUrl; }
    static const std::string& PrivacyPolicyUrl() { return Settings().PrivacyPolicyUrl; }
    static const std::string& AppId() { return Settings().AppId; }
    static const std::string& IntId() { return Settings().IntId; }
    static const std::string& VidId() { return Settings().VidId; }

    // Asks the desktop to show the address (a browser); the game runs on behind it.
    using Opener = std::function<void(const std::string& address)>;
    static void SetOpener(Opener open);
    static void Open(const std::string& address);

    static void Rate() { Open(RateUrl()); }
    static void OpenPrivacyPolicy() { Open(PrivacyPolicyUrl()); }
};

// The opener used until the program sets one: it only writes the address to the log.
void LogAddressToOpen(const std::string& address);

}  // namespace wm
